// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "BenchProgram.h"

#include <QDateTime>

#include "core/common/SessionTimes.h"
#include "core/log/SessionLog.h"

namespace wendmark {

// Sets up a program around one log file and writes a complete session to it through SessionLog.
// The constructor fills in the messages, separator, currency and path that the log context is then
// taken from, so it must run before StartAndEnd.
LogProgram::LogProgram(const QString& path, const QLocale& locale, const MessageCatalogue& messages)
    : formats(locale), program({clock, formats, boxes, windows, sounds, links, counters}) {
    program.messages = messages;
    program.timeSeparator = formats.TimeSeparator();
    program.settings.CurrencyName = QStringLiteral("Dollars");
    program.settings.LogFilePath = path;
}

bool StartAndEnd(LogProgram& p, const QDate& day) {
    SessionLog log(LogContextOf(p.program));
    const QDateTime start(day, QTime(17, 45, 9));
    LogInStart read;
    // The chain stops at the first step that is not Done, leaving the later ones unwritten. The
    // end falls 3725 seconds after the start, at 18:47:14.
    return log.PrepareSessionStart() == LogOutcome::Done &&
           log.AppendLogInLine(TimeText(start.time(), p.formats),
                               p.formats.LongDate(start.date())) == LogOutcome::Done &&
           log.CheckOpenSession(&read) == LogOutcome::Done &&
           log.AppendSessionEnd(start.addSecs(3725), 3725, 0.3, QStringLiteral("0.09"),
                                std::nullopt) == LogOutcome::Done;
}

}  // namespace wendmark
