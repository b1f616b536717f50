// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/install/CommandLineText.h"

#include <QProcess>

namespace wendmark {
namespace {

// White space is anything QChar::isSpace accepts, so a tab or line break calls for quotes too, not
// just a blank.
bool NeedsQuotes(const QString& word) {
    for (const QChar c : word) {
        if (c.isSpace() || c == QLatin1Char('"')) {
            return true;
        }
    }
    return false;
}

QString QuotedWord(const QString& word) {
    QString quoted = word;
    // The word say "hi" becomes "say """hi"""": three quotes for each inner one, then the
    // enclosing pair.
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString JoinCommandLine(const QStringList& words) {
    QStringList written;
    for (const QString& word : words) {
        // HookLine may pass an empty settings path; skipping it keeps a single blank before /s.
        if (!word.isEmpty()) {
            written.append(NeedsQuotes(word) ? QuotedWord(word) : word);
        }
    }
    return written.join(QLatin1Char(' '));
}

QStringList SplitCommandLine(const QString& line) {
    return QProcess::splitCommand(line);
}

}  // namespace wendmark
