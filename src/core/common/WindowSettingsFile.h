// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/common/Program.h"

namespace wendmark {

struct FileError;

inline constexpr char kWindowSettingsFileName[] = "wendmark.ini";

QString WindowSettingsPath(const Program& program);

// Reads wendmark.ini into program.windows and the settings file path. A
// missing or unreadable file gives the first-run defaults and raises the
// configuration problem, and an unreadable one is left untouched; a file in
// the old positional layout is converted.
void LoadWindowSettings(Program& program);
// Writes the window positions and the settings file path. False when the
// file cannot be written; the caller may ignore that.
[[nodiscard]] bool SaveWindowSettings(const Program& program, FileError* error = nullptr);
// Reads the old positional layout, stopping at the end of the file and
// keeping the defaults for whatever it does not find, and replaces the file
// with the current layout. A file that cannot be read is left as it is.
void MigrateLegacyWindowSettings(Program& program);

// The readers and the writer above on the file's lines; the reader takes
// either layout and says which one it found.
enum class WindowSettingsLayout { Current, Legacy };
WindowSettingsLayout ReadWindowSettingsLines(Program& program, const QStringList& lines);
void ReadLegacyWindowSettingsLines(Program& program, const QStringList& lines);
// Puts the window positions and the settings file path into the lines.
void PutWindowSettingsLines(const Program& program, QStringList* lines);

}  // namespace wendmark
