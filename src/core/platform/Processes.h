// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

namespace wendmark {

// Starts a program with its arguments as a process of its own that outlives
// this one. No shell sees the arguments. False when it cannot be started.
[[nodiscard]] bool StartProgram(const QString& program, const QStringList& arguments,
                                const QString& workingFolder = {});

// Replaces this process by the program, keeping its pid and environment and
// giving it these arguments (argv[0] included). Returns only when the
// program cannot be run, after a word on stderr.
void ReplaceProcess(const QString& program, char** argv);

}  // namespace wendmark
