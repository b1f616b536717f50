// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDateTime>
#include <QString>

#include "core/common/MessageCatalogue.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/MessageBoxes.h"

namespace wendmark {

struct Program;

// What the session log uses of the run: the log's path as the settings name
// it (a bare name is one of the program folder), the words, formats and
// currency its lines are written in, the boxes that tell a failure, and the
// start moment of the session whose log-in line it writes. Each lives as
// long as the run and is read when used, so a log follows settings read
// again meanwhile.
struct LogContext {
    const QString& logFilePath;
    const QString& programFolder;
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
    const QString& timeSeparator;
    const QString& currencyName;
    MessageBoxes& boxes;
    const QDateTime& sessionStart;
};

// The run's own records as the session log uses them.
LogContext LogContextOf(const Program& program);

}  // namespace wendmark
