// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// The log file as the main window shows it.
struct LogFileDisplay {
    QString path;       // with the program folder in front when it had no folder
    QString name;       // the text after the last "/"
    QString folder;     // the text before it, the "/" included
    QString labelText;  // the folder broken over up to three lines, then the name
};

LogFileDisplay DescribeLogFile(const QString& path, const QString& programFolder);

}  // namespace wendmark
