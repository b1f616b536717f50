// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/QuietMessageBoxes.h"

#include "core/platform/Console.h"

namespace wendmark {

// Answers each box at once with the most declining choice its buttons offer, after either writing
// the text out or setting the flag that HandOverWanted reports.
MessageAnswer QuietMessageBoxes::Show(const QString& text, const QString& title, MessageIcon icon,
                                      MessageButtons buttons) {
    if (icon == MessageIcon::Information && buttons == MessageButtons::Ok) {
        WriteNote(title + QStringLiteral(": ") + text);
        return MessageAnswer::Ok;
    }
    // The text is not kept, and nothing in this class clears the flag again.
    if (displayAvailable_) {
        handOverWanted_ = true;
    } else {
        WriteNote(title + QStringLiteral(": ") + text);
    }
    // The answer that asks for nothing more.
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        // Both sets have a Cancel button, which takes precedence over No.
        case MessageButtons::YesNoCancel:
        case MessageButtons::OkCancel:
            break;
    }
    return MessageAnswer::Cancel;
}

}  // namespace wendmark
