#pragma once

#include <QDateTime>
#include <QString>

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

// Fill the start fields (long date text) or the end fields (short date
// text) from one moment.
void FillStartFields(SessionTimes& times, const QDateTime& moment, const LocaleFormats& formats);
void FillEndFields(SessionTimes& times, const QDateTime& moment, const LocaleFormats& formats);

// Sets the duration seconds from the start and end fields; a year counts
// 365 days. An end year before the start year leaves the duration as it is.
void ComputeDuration(SessionTimes& times);

}  // namespace wendmark
