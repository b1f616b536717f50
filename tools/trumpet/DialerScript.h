// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wendmark::trumpet {

// The program and arguments of a script's "exec" line: the command after
// the word exec, in double quotes or not, split at blanks as a shell would
// split it (without ever running a shell). Nothing for any other line.
std::optional<QStringList> ExecCommand(const QString& line);

// Every exec command of a script file, in order; none when it cannot be
// read.
QList<QStringList> ExecCommands(const QString& scriptPath);

}  // namespace wendmark::trumpet
