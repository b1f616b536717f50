// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// A title or comment is one line of the log, and may be a long one. A text
// box lays out a whole line at a time, and a line of a megabyte holds the
// window for a minute and more, so the history shows such lines broken or
// bounded.

// The line with a line break in place of the blank where it passes about
// `width` characters: AsOneLine gives the line back, byte for byte. A run
// without blanks stays whole.
QString BreakAtBlanks(const QString& line, qsizetype width);

// The first `most` characters of the text and "…" after them when it is
// longer: what a box shows of it, never what is saved.
QString ShownPart(const QString& text, qsizetype most);
// What a box shows of one line at most: far more than it holds, far less
// than would keep the window busy laying it out.
inline constexpr qsizetype kMostShownOfALine = 4000;

}  // namespace wendmark
