// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include "core/common/MessageCatalogue.h"
#include "core/common/Program.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {

// A program whose log is the file at `path`, in the locale's formats, with
// every outside service left out, as a quiet `wendmark /s` or `/e` runs.
struct LogProgram {
    LogProgram(const QString& path, const QLocale& locale, const MessageCatalogue& messages);

    LocaleFormats formats;
    const SystemClock clock;
    SilentBoxes boxes;
    NoWindows windows;
    NoSound sounds;
    NoDialUpLinks links;
    NoLinkCounters counters;
    Program program;
};

// One session start and end on the day (17:45:09 for 1 hr 2 min 5 s), as
// `wendmark /s` and `/e` write them; false when a step did not get done.
bool StartAndEnd(LogProgram& p, const QDate& day);

}  // namespace wendmark
