// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDateTime>
#include <QString>

#include <limits>
#include <optional>

namespace wendmark {

// The current session's start and end, as the fields that the log, the
// duration and the charges are computed from. Weekdays run from 1 (Sunday)
// to 7 (Saturday).
struct SessionTimes {
    QDateTime startMoment;
    QString startTimeText;  // short time, separator, two-digit seconds
    QString startDateText;  // long date
    QString startYear;
    QString startDayOfYear;
    QString startHour;
    QString startMinute;
    QString startSecond;
    int startWeekday = 0;
    qint32 startSecondsOfYear = 0;

    QDateTime endMoment;
    QString endTimeText;
    QString endHour;
    QString endDateText;  // short date
    QString endYear;
    QString endDayOfYear;
    QString endMinute;
    QString endSecond;
    int endWeekday = 0;

    qint32 durationSeconds = 0;
};

class LocaleFormats;

// 1 (Sunday) to 7 (Saturday).
int WeekdayNumber(const QDate& date);

// The short time, the time separator and the two-digit seconds: 17:45:09.
QString TimeText(const QTime& time, const LocaleFormats& formats);
// Reads a time text back: hours, minutes and seconds split at the
// separator (any non-digit when the separator is empty and the text has
// one). Empty when the text holds no valid time.
std::optional<QTime> ParseTimeText(const QString& text, const QString& separator);

// A time of day as a settings file stores it, split into its hours and
// minutes texts: ":" and "." and the locale's own separator all separate
// them, whatever the locale (a file moves between locales; fi_FI writes
// 8.30, C 8:30). Without a separator the text is hours only.
struct TimeOfDayText {
    QString hours;
    QString minutes;
    bool separated = false;
};
TimeOfDayText SplitTimeOfDay(const QString& text, const QString& timeSeparator);
// The same time with `separator` between hours and minutes; a text without
// one is kept as it is.
QString WithTimeSeparator(const QString& text, const QString& timeSeparator,
                          const QString& separator);

// Fill the start fields (long date text) or the end fields (short date
// text) from one moment, kept as given.
void FillStartFields(SessionTimes& times, const QDateTime& moment, const LocaleFormats& formats);
void FillEndFields(SessionTimes& times, const QDateTime& moment, const LocaleFormats& formats);

// The longest session the 32-bit duration holds, about 68 years.
inline constexpr qint32 kLongestSessionSeconds = std::numeric_limits<qint32>::max();

// Sets the duration seconds to the time that really passed from the start
// moment to the end moment: every day of a leap year counts, and local
// moments account for a daylight-saving change. An end before the start (a
// clock set back, a mistyped cost test) and a span the duration cannot hold
// (a log-in line of an absurd year) count as a session of 0 seconds.
void ComputeDuration(SessionTimes& times);

// The moment of a local date and time read back (a log-in line, a typed
// start), whose offset is not known: of the occurrences of a time that the
// change back from daylight saving repeats, the one that makes the span to
// `end` the shortest that is not negative.
QDateTime StartBefore(const QDate& date, const QTime& time, const QDateTime& end);

// The end lies before the start.
bool EndsBeforeStart(const SessionTimes& times);

}  // namespace wendmark
