// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogFileLabel.h"

#include <QStringList>

#include "core/platform/ProgramFolder.h"

namespace wendmark {
namespace {

// The label is narrow: a long folder is cut into pieces of 16 characters,
// a middling one into two lines without its closing "/".
QStringList FolderLines(const QString& folder) {
    if (folder.size() > 32) {
        return {folder.left(16), folder.mid(16, 16), folder.mid(32)};
    }
    if (folder.size() >= 17) {
        return {folder.left(15), folder.mid(15, folder.size() - 16)};
    }
    return {folder};
}

}  // namespace

LogFileDisplay DescribeLogFile(const QString& path, const QString& programFolder) {
    LogFileDisplay display;
    display.path = PathInProgramFolder(path, programFolder);
    const qsizetype slash = display.path.lastIndexOf(QLatin1Char('/'));
    display.name = display.path.mid(slash + 1);
    display.folder = display.path.left(slash + 1);
    QStringList lines = FolderLines(display.folder);
    lines.append(display.name);
    // The path keeps its case: on this system another case names another file.
    display.labelText = lines.join(QLatin1Char('\n'));
    return display;
}

}  // namespace wendmark
