// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/common/MessageCatalogue.h"
#include "core/common/WindowSettings.h"

namespace wendmark {

struct FileError;

inline constexpr char kWindowSettingsFileName[] = "wendmark.ini";

QString WindowSettingsPath(const QString& programFolder);

// Reads wendmark.ini into the windows' places and the settings file path. A
// missing or unreadable file gives the first-run defaults and raises the
// configuration problem, and an unreadable one is left untouched; a file in
// the old positional layout is converted.
void LoadWindowSettings(const WindowSettingsRecords& run);
// Writes the window positions and the settings file path. False when the
// file cannot be written; the caller may ignore that.
[[nodiscard]] bool SaveWindowSettings(const WindowSettingsRecords& run, FileError* error = nullptr);
// Reads the old positional layout, stopping at the end of the file and
// keeping the defaults for whatever it does not find, and replaces the file
// with the current layout. A file that cannot be read is left as it is.
void MigrateLegacyWindowSettings(const WindowSettingsRecords& run);

// What the file's lines hold, in either layout. The catalogue names the
// old layout's sections.
enum class WindowSettingsLayout { Current, Legacy };
struct WindowSettingsLines {
    WindowSettingsLayout layout = WindowSettingsLayout::Current;
    WindowSettings windows;
    // None when an old-layout file names no settings file: the path in use
    // stays. An empty one raises the configuration problem as well.
    std::optional<QString> settingsFilePath;
};
WindowSettingsLines ReadWindowSettingsLines(const QStringList& lines, const MessageCatalogue& m);
// Puts the window positions and the settings file path into the lines.
void PutWindowSettingsLines(const WindowSettings& windows, const QString& settingsFilePath,
                            QStringList* lines);

}  // namespace wendmark
