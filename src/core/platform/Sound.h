// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

enum class SoundResult {
    Played,       // played to its end
    Failed,       // the device refused it this time; worth another try
    Unavailable,  // the system has no audio output at all
};

// The system's sound service: plays a wave file and returns when it has
// ended. The program uses the audio device; tests hand in a recorder.
class SoundService {
  public:
    virtual ~SoundService() = default;
    [[nodiscard]] virtual SoundResult PlayFile(const QString& path) = 0;
    // The system's default sound, for an event whose file cannot be found.
    virtual void PlayDefault() = 0;
    // Whether a sound could be heard at all, so that a caller need not look
    // for a file that would not play.
    [[nodiscard]] virtual bool MayPlay() { return true; }
};

// The sounds of a run that plays none (a console command).
class NoSound final : public SoundService {
  public:
    SoundResult PlayFile(const QString&) override { return SoundResult::Unavailable; }
    void PlayDefault() override {}
    bool MayPlay() override { return false; }
};

}  // namespace wendmark
