// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace wendmark {

// One entry of a keys request, as a window of this program receives it.
struct KeyStroke {
    enum class Kind {
        Key,    // a key press and release
        Close,  // "Alt+F4": the window's close request
        Text,   // "text:...": typed character by character
    };
    Kind kind = Kind::Key;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;  // what the key types, or the text to type
};

// "Alt+F4", "Enter", "Esc", "Tab", "Alt+D", "B", any single key combination
// in Qt's portable notation, or "text:SOME TEXT". Nothing for anything else.
std::optional<KeyStroke> ParseKeyStroke(const QString& name);

// The key code that types this character, as a keyboard would send it.
int KeyForCharacter(QChar character);

}  // namespace wendmark
