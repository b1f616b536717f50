// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include "core/platform/MessageBoxes.h"

namespace wendmark {

// Message boxes as real modal windows. Each is a top-level window, so the
// window registry lists it and another process can answer it with keys.
class MessageBoxDialogs final : public MessageBoxes {
  public:
    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override;
};

}  // namespace wendmark
