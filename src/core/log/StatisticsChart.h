// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>

#include <vector>

#include "core/log/CsvExport.h"

namespace wendmark {

// The chart of a statistics range: one bar per day, or per month when the
// range is longer than about three months and days would be too thin to read.
enum class ChartStep { Day, Month };

struct ChartBar {
    QDate first;  // the day, or the first day of the month
    double minutes = 0;
    qint64 chargeMicros = 0;
    DataVolume volume;  // of the sessions with a data line
};

struct ChartData {
    ChartStep step = ChartStep::Day;
    std::vector<ChartBar> bars;  // every step of the range, empty ones too
    QString currency;            // the last counted session's
    // Some counted session has a data line: the chart shows the volume too.
    bool hasVolume = false;
};

// Ranges of more days than this are drawn per month.
inline constexpr qint64 kLongestDailyRange = 92;

// The sessions that the statistics count for [from, to], chosen in log order
// as they choose them (`BeginsCount`, `EndsCount`); a session still on line
// counts in neither. Each goes to the day, or month, it started, which for a
// clock set back can lie before `from`: the bars then begin there. Read from
// the log a session at a time, none kept.
ChartData ChartOfLog(const LogText& log, const RecordContext& context, const QDate& from,
                     const QDate& to);

}  // namespace wendmark
