// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/RegistryKeys.h"

#include <QKeySequence>

namespace wendmark {
namespace {

const QLatin1String kTextPrefix("text:");

bool IsPrintableAscii(int key) {
    return key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
}

// Letters type lower case unless Shift is held; Ctrl, Alt and Meta type
// nothing.
QString TypedText(int key, Qt::KeyboardModifiers modifiers) {
    if (!IsPrintableAscii(key) ||
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return {};
    }
    const QChar character(key);
    return modifiers & Qt::ShiftModifier ? QString(character) : QString(character.toLower());
}

}  // namespace

int KeyForCharacter(QChar character) {
    const int upper = character.toUpper().unicode();
    return IsPrintableAscii(upper) ? upper : int{Qt::Key_unknown};
}

std::optional<KeyStroke> ParseKeyStroke(const QString& name) {
    if (name.startsWith(kTextPrefix)) {
        return KeyStroke{KeyStroke::Kind::Text, 0, {}, name.mid(kTextPrefix.size())};
    }
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return std::nullopt;
    }
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (combination == QKeyCombination(Qt::AltModifier, Qt::Key_F4)) {
        return KeyStroke{KeyStroke::Kind::Close, 0, {}, {}};
    }
    // "Enter" names the main keyboard's Return key, as on the target system.
    const int key = combination.key() == Qt::Key_Enter ? int{Qt::Key_Return} : combination.key();
    return KeyStroke{KeyStroke::Kind::Key, key, modifiers, TypedText(key, modifiers)};
}

}  // namespace wendmark
