// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// A modal message box: the window title, the text, an icon and a row of
// buttons. The program shows real boxes; tests hand in a recorder.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                               MessageButtons buttons) = 0;
};

// The boxes of a run whose boxes nobody sees (a benchmark, a fuzz target):
// each is answered Ok at once.
class SilentBoxes final : public MessageBoxes {
  public:
    MessageAnswer Show(const QString&, const QString&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

}  // namespace wendmark
