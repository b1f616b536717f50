// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include "core/platform/MessageBoxes.h"

namespace wendmark {

// The message boxes of a process without windows. Every box of a quiet run
// ends that run, so none is ever answered by a person here: with a display
// at hand the box is left for the windowed program, to which the run is
// then handed over and which shows it; without one, its text goes to
// standard error. A box that only informs (the information icon and OK)
// ends nothing: its text goes to standard error, with a display or not.
class QuietMessageBoxes final : public MessageBoxes {
  public:
    explicit QuietMessageBoxes(bool displayAvailable) : displayAvailable_(displayAvailable) {}

    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override;

    // A box is waiting for the windowed program.
    bool HandOverWanted() const { return handOverWanted_; }

  private:
    bool displayAvailable_;
    bool handOverWanted_ = false;
};

}  // namespace wendmark
