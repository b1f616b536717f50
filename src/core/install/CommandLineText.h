// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

namespace wendmark {

// One line that names a program and its arguments, for the dialer's exec
// lines and the StartUp item. The rule, which QProcess::splitCommand reads
// back word for word: words are separated by one blank; a word that holds
// white space or a double quote is enclosed in double quotes, and each
// double quote inside it is written three times. Every other character
// (quotes of other kinds, "$", "`", ";", "&", "|", "%", backslashes and
// brackets) stands as it is, because no shell ever reads the line. An empty
// word cannot be written and is left out.
QString JoinCommandLine(const QStringList& words);

// The words of such a line.
QStringList SplitCommandLine(const QString& line);

}  // namespace wendmark
