// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QtGlobal>

#include "core/common/SettingsRecord.h"

namespace wendmark {

// A span of session time split the way the watch shows it.
struct ElapsedParts {
    qint32 hours = 0;
    qint32 minutes = 0;  // 0 to 59
    qint32 seconds = 0;  // 0 to 59
};

// A negative span (the clock was set back) shows as 0.
ElapsedParts SplitElapsed(qint32 seconds);

// How the watch writes its times: the system's time separator, and either
// seconds or a space and the hours word at the end.
struct ClockTextStyle {
    QString separator;
    bool showSeconds = false;
    QString hoursWord;
};

// The separator and two digits: ":05".
QString TwoDigitPiece(qint32 value, const QString& separator);

// Time on line: "1:05:07", or "1:05 h" without seconds.
QString ElapsedText(const ElapsedParts& parts, const ClockTextStyle& style);
// The stopwatch always has two hour digits: "00:03:20".
QString StopwatchText(const ElapsedParts& parts, const ClockTextStyle& style);
// What the stopwatch shows the moment it is restarted: " 0:00:00".
QString StopwatchStartText(const ClockTextStyle& style);

// The charge as the watch shows it, from the meter's running text: rounded
// half up to hundredths, a blank in the sign place, two decimals when there
// are any, and a "0" before the point below 1 (" 12.50", "0.05", " 12").
QString ChargeAmountText(const QString& runningText);

// No unit price, time rate or price of data: there is no charge to show.
bool NoRatesSet(const SettingsRecord& settings);

// The live state of a running session's watch.
struct TickState {
    ElapsedParts elapsed;
    // Session seconds at which the stopwatch was last restarted. Counting
    // from the session rather than from the start of the year keeps the
    // stopwatch right across New Year.
    qint32 stopwatchOrigin = 0;
    bool stopwatchRunning = false;
};

}  // namespace wendmark
