// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/common/MessageCatalogue.h"
#include "core/common/SettingsRecord.h"
#include "core/platform/TextFile.h"

namespace wendmark {

struct Program;

// What the settings readers and writers need besides the record.
struct SettingsContext {
    const MessageCatalogue& messages;
    QString timeSeparator;
    QString programFolder;
};

// Reads every key of the settings file into the record (missing keys take
// their read defaults, unreadable flags keep their values), then derives the
// rate values. False when the file is there but cannot be read (a folder of
// that name, no permission): the record then holds the read defaults, which
// must not pass for the user's settings.
[[nodiscard]] bool LoadSettings(SettingsRecord& settings, const QString& path,
                                const SettingsContext& context);
// The same from the file's lines.
void ReadSettingsLines(SettingsRecord& settings, const QStringList& lines,
                       const SettingsContext& context);
// True when the file is there and can be read, so that what it holds can
// take the place of the settings in use; otherwise the reason.
[[nodiscard]] bool CheckSettingsFile(const QString& path, FileError* error);

// Reads the program's settings file into its record: a file named without a
// folder is one of the program folder's, and a log named on the command line
// wins over the file's log. A file that is missing or cannot be read raises
// the configuration problem.
void LoadProgramSettings(Program& program);

// Writes every key of the record into the file in one replacement, then
// derives the band boundaries again. False, with the reason, when the file
// cannot be written; the old file then stays whole.
[[nodiscard]] bool WriteSettingsFile(SettingsRecord& settings, const QString& path,
                                     const SettingsContext& context, FileError* error = nullptr);
// Puts every key of the record into the file's lines, as WriteSettingsFile
// does before it replaces the file.
void PutSettingsLines(SettingsRecord& settings, QStringList* lines, const SettingsContext& context);

// The defaults of a fresh configuration; no file is touched.
void ResetSettings(SettingsRecord& settings, const QString& programFolder);

// A time of day as the dialog shows it: hours, the locale's separator (":"
// where it has none) and minutes, whichever separator the text had; a text
// without one gets the separator and "00": "8" → "8:00".
QString CompleteTimeText(const QString& time, const QString& timeSeparator);
// A time of day as the record holds it: with the locale's separator (":"
// where it has none), whichever separator the text had.
QString HeldTimeText(const QString& time, const QString& timeSeparator);
// A time of day as the settings file stores it: with ":", which every
// locale's reader takes, also readers older than the file.
QString StoredTimeText(const QString& time, const QString& timeSeparator);

}  // namespace wendmark
