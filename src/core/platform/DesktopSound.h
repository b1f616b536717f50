// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <memory>
#include <vector>

#include "core/platform/Sound.h"

struct ca_context;

namespace wendmark {

// Wave files through the desktop's sound server (PulseAudio, or PipeWire
// speaking its protocol) with libcanberra, which needs no window system.
// The default sound is the sound theme's bell. The library is loaded and the
// connection to the server made by the first sound, so a run that plays
// none never loads or opens either.
class DesktopSound final : public SoundService {
  public:
    DesktopSound();
    ~DesktopSound() override;
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    [[nodiscard]] SoundResult PlayFile(const QString& path) override;
    void PlayDefault() override;
    bool MayPlay() override;

    struct Playback;

  private:
    [[nodiscard]] bool Open();
    [[nodiscard]] SoundResult Play(const char* key, const QByteArray& value, int lengthMs);

    ca_context* context_ = nullptr;
    bool unavailable_ = false;
    uint32_t lastId_ = 0;
    // Kept until the context has gone, which ends every callback.
    std::vector<std::unique_ptr<Playback>> playbacks_;
};

// The playing time that a wave file's RIFF header promises; -1 when the
// header gives none.
int WaveLengthMs(const QString& path);

}  // namespace wendmark
