// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// File names are compared without regard to case, as on the system the
// program's files come from: "WENDMARK.INI" finds wendmark.ini.

// The name as it stands in the folder, or empty when no entry matches.
QString FindNameIgnoringCase(const QString& folder, const QString& name);
// The path of an existing file that matches `path` without regard to the
// case of its last part; empty when there is none.
QString FindFileIgnoringCase(const QString& path);
// True when a file (not a folder) matches `path` without regard to case.
bool FileExistsIgnoringCase(const QString& path);
// The path to open: the existing file that matches, else `path` unchanged.
QString ResolvePathIgnoringCase(const QString& path);

// The text after the last "/", and the text before it.
QString FileNamePart(const QString& path);
QString FolderPart(const QString& path);

}  // namespace wendmark
