// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

#include "core/log/LogText.h"

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;

// What the statistics need besides the log.
struct StatisticsContext {
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
    QString currency;
    QDate today;
};

// The two date boxes, before and after a computation: the from date snaps
// to the first counted session, an unusable to date becomes today.
struct StatisticsRange {
    QString from;
    QString to;
};

struct StatisticsOutcome {
    StatisticsRange range;
    QString text;
};

// The statistics count in log order, not by date, so that a clock set back
// (dates that go backwards) neither hides sessions nor counts them twice:
// counting begins at the first session that starts on or after the from
// date (any, without one) and ends for good at the first session that
// starts or ends after the to date. A date that cannot be read decides
// nothing.
inline bool BeginsCount(const std::optional<QDate>& start, const std::optional<QDate>& from) {
    return start && (!from || *start >= *from);
}
inline bool EndsCount(const std::optional<QDate>& date, const QDate& to) {
    return date && *date > to;
}

// Totals the sessions of the range; a session still on line is not counted.
StatisticsOutcome ComputeStatistics(const LogText& log, const StatisticsContext& context,
                                    const StatisticsRange& range);

// The current billing period of a monthly allowance, after the statistics
// of any range: "Data allowance since 12/15/26: 312.4 MB of 1024 MB used,
// 711.6 MB left", read from the log's end back to the period's start; empty
// without an allowance.
QString AllowancePeriodText(const LogText& log, const StatisticsContext& context,
                            int allowanceMegabytes, int billingDay);

// The start date of the log's first session in short form, or message 159.
QString FirstSessionDate(const LogText& log, const StatisticsContext& context);

// The quick dates of the date panel, in the locale's short form.
enum class QuickDate { FirstOfYear, FirstOfMonth, FirstOfLastMonth, EndOfLastMonth, Today };
QString QuickDateText(QuickDate which, const QDate& today, const LocaleFormats& formats);

// The order check of the two boxes after `edited` changed or lost the
// focus: message 159 spreads to both boxes, a from date after the to date
// puts message 163 into the edited box. Empty boxes and boxes that hold
// message 163 are left alone. While the user is still typing, only a box
// that holds a whole date as the program writes it counts, so that a year
// half typed ("1/12/2") is not taken for a date long past.
enum class DateBox { From, To };
enum class DateCheck { Typing, Finished };
StatisticsRange CheckDateOrder(const StatisticsRange& range, DateBox edited,
                               const MessageCatalogue& messages, const LocaleFormats& formats,
                               DateCheck when = DateCheck::Finished);

// Amounts are summed as whole millionths, so that the sum of a hundred
// thousand sessions carries no binary noise into a result.
inline constexpr qint64 kAmountMicros = 1000000;

// The amount that the bytes begin with, as the log writes amounts (blanks,
// a sign, digits, a point, digits), in whole millionths and without a
// detour through binary fractions; anything else counts as 0.
qint64 AmountMicros(QByteArrayView bytes);
// The amount of a band or hourly charge line: what follows its label and " = ".
qint64 ChargeLineMicros(QByteArrayView line, const QByteArray& label);

// The seconds that a duration text (" 1 days 2 hr 5 min and 9 sec") names.
qint64 DurationTextSeconds(const QString& text, const MessageCatalogue& messages);

}  // namespace wendmark
