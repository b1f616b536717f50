// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// The folder that holds the catalogue, the window settings, the default
// settings file and the default log, without a trailing "/".
// WENDMARK_HOME names it outright. An installed program (bin/ beside
// share/wendmark/) uses the user's data folder for the program (created on
// demand); a portable one its executable's folder, or that data folder when
// the executable's folder cannot be written.
QString DetectProgramFolder();

// A read-only resource (catalogue, sounds, help): the program folder's copy,
// else an installed program's in its share/wendmark/, else the program
// folder's path.
QString FindResource(const QString& programFolder, const QString& name);

// A bare file name (no "/" in it) names a file of the program folder;
// any other path stays as it is.
QString PathInProgramFolder(const QString& path, const QString& programFolder);

// The program as its callers run it: "wendmark" beside this executable.
QString ProgramFilePath();
// The windowed program beside it, to which a run that needs a window is
// handed.
QString WindowedProgramFilePath();

}  // namespace wendmark
