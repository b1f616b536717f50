// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/Processes.h"

#include <unistd.h>

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wendmark {

// Runs another program either beside this process, through QProcess, or in its place, through
// execv.
bool StartProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

void ReplaceProcess(const QString& program, char** argv) {
    // Kept in a local because execv reads the bytes through a bare pointer and the message after
    // it needs them again.
    const QByteArray path = QFile::encodeName(program);
    ::execv(path.constData(), argv);
    std::fprintf(stderr, "wendmark: cannot run %s: %s\n", path.constData(), std::strerror(errno));
}

}  // namespace wendmark
