#pragma once

#include "platform/Sound.h"

namespace wendmark {

// Wave files through the desktop's audio output; the default sound is the
// desktop's bell.
class SoundEffects final : public SoundService {
  public:
    SoundResult PlayFile(const QString& path) override;
    void PlayDefault() override;
};

}  // namespace wendmark
