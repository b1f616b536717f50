#pragma once

#include <QDateTime>
#include <QString>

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

}  // namespace wendmark
