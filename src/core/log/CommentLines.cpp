// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/CommentLines.h"

namespace wendmark {

QString BreakAtBlanks(const QString& line, qsizetype width) {
    QString broken = line;
    qsizetype lineStart = 0;
    while (broken.size() - lineStart > width) {
        const qsizetype blank = broken.indexOf(QLatin1Char(' '), lineStart + width);
        if (blank < 0) {
            break;
        }
        broken[blank] = QLatin1Char('\n');
        lineStart = blank + 1;
    }
    return broken;
}

QString ShownPart(const QString& text, qsizetype most) {
    if (text.size() <= most) {
        return text;
    }
    // Never half a character that takes two UTF-16 units.
    const qsizetype cut = text.at(most - 1).isHighSurrogate() ? most - 1 : most;
    return text.left(cut) + QChar(0x2026);
}

}  // namespace wendmark
