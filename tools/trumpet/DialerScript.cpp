// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "DialerScript.h"

#include <QProcess>

#include "core/platform/TextFile.h"

namespace wendmark::trumpet {

// Turns a script into program-and-argument lists: ExecCommands reads the lines, and ExecCommand
// picks out those whose first word, up to a space, is exec in either case.
std::optional<QStringList> ExecCommand(const QString& line) {
    const QString text = line.trimmed();
    const QString word = text.section(QLatin1Char(' '), 0, 0);
    if (word.compare(QLatin1String("exec"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    QString command = text.mid(word.size()).trimmed();
    if (command.size() >= 2 && command.startsWith(QLatin1Char('"')) &&
        command.endsWith(QLatin1Char('"'))) {
        // With the outer quotes left on, splitCommand would return "dial -n 5" as one program name
        // instead of dial, -n and 5.
        command = command.mid(1, command.size() - 2);
    }
    const QStringList parts = QProcess::splitCommand(command);
    // A bare exec ends here, so a returned list is never empty and the caller can take first() as
    // the program.
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts;
}

QList<QStringList> ExecCommands(const QString& scriptPath) {
    QStringList lines;
    QList<QStringList> commands;
    if (!ReadTextLines(scriptPath, &lines)) {
        return commands;
    }
    for (const QString& line : lines) {
        if (const std::optional<QStringList> command = ExecCommand(line)) {
            commands.append(*command);
        }
    }
    return commands;
}

}  // namespace wendmark::trumpet
