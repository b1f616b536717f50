// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/SessionTimes.h"

#include <QStringList>

#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// Turns moments into the text and number fields of a SessionTimes record and reads time texts
// back. FillStartFields and FillEndFields each write their own half of the record; ComputeDuration
// and EndsBeforeStart then look only at the two moments, so both halves have to be filled first.
// ParseTimeText takes apart what TimeText puts together, with TimeParts finding the digit groups.
// StartBefore works on no record: it picks a start moment to suit a known end.
QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Hours, minutes and seconds as the digit groups of the text.
QStringList TimeParts(const QString& text, const QString& separator) {
    const QString trimmed = text.trimmed();
    // The pieces of this split are not filtered: "8::30" gives an empty middle part, which
    // ParseTimeText refuses because it is no number.
    if (!separator.isEmpty() && trimmed.contains(separator)) {
        return trimmed.split(separator);
    }
    // Also reached when a separator is given but does not occur in the text, so "17.45.09" still
    // reads where ":" is expected.
    QStringList parts;
    QString current;
    for (QChar ch : trimmed) {
        if (ch.isDigit()) {
            current += ch;
        } else if (!current.isEmpty()) {
            parts.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty()) {
        parts.append(current);
    }
    // Without any separator the text is hhmmss.
    if (parts.size() == 1 && parts.first().size() == 6) {
        // "174509" becomes 17, 45 and 09. A run of any other length, such as "1745", stays one
        // part and fails the count in ParseTimeText.
        const QString digits = parts.first();
        return {digits.left(2), digits.mid(2, 2), digits.mid(4, 2)};
    }
    return parts;
}

}  // namespace

int WeekdayNumber(const QDate& date) {
    // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

QString TimeText(const QTime& time, const LocaleFormats& formats) {
    return formats.ShortTime(time) + formats.TimeSeparator() + TwoDigits(time.second());
}

std::optional<QTime> ParseTimeText(const QString& text, const QString& separator) {
    const QStringList parts = TimeParts(text, separator);
    if (parts.size() < 2 || parts.size() > 3) {
        return std::nullopt;
    }
    bool okHour = false;
    bool okMinute = false;
    // Starts true because a text of hours and minutes alone is accepted, with 0 seconds.
    bool okSecond = true;
    const int hour = parts.at(0).trimmed().toInt(&okHour);
    const int minute = parts.at(1).trimmed().toInt(&okMinute);
    const int second = parts.size() == 3 ? parts.at(2).trimmed().toInt(&okSecond) : 0;
    const QTime time(hour, minute, second);
    // A failed toInt yields 0, so "x:30" would pass as 00:30 if only the time's validity were
    // tested.
    if (!okHour || !okMinute || !okSecond || !time.isValid()) {
        return std::nullopt;
    }
    return time;
}

TimeOfDayText SplitTimeOfDay(const QString& text, const QString& timeSeparator) {
    qsizetype cut = -1;
    qsizetype width = 0;
    for (const QString& separator : {QStringLiteral(":"), QStringLiteral("."), timeSeparator}) {
        // An empty separator would be found at position 0 and cut every text there, so it is
        // skipped.
        const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
        if (at >= 0 && (cut < 0 || at < cut)) {
            cut = at;
            width = separator.size();
        }
    }
    if (cut < 0) {
        return {text, {}, false};
    }
    // Only the earliest separator cuts: "8:30:15" gives hours "8" and minutes "30:15".
    return {text.left(cut), text.mid(cut + width), true};
}

QString WithTimeSeparator(const QString& text, const QString& timeSeparator,
                          const QString& separator) {
    const TimeOfDayText parts = SplitTimeOfDay(text, timeSeparator);
    return parts.separated ? parts.hours + separator + parts.minutes : text;
}

void FillStartFields(SessionTimes& times, const QDateTime& moment, const LocaleFormats& formats) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    times.startMoment = moment;
    times.startTimeText = TimeText(time, formats);
    times.startDateText = formats.LongDate(date);
    times.startYear = QString::number(date.year());
    times.startDayOfYear = QString::number(date.dayOfYear());
    times.startHour = TwoDigits(time.hour());
    // Minutes are not padded, unlike hours and seconds: 17:05:09 is held as "17", "5" and "09".
    times.startMinute = QString::number(time.minute());
    times.startSecond = TwoDigits(time.second());
    times.startWeekday = WeekdayNumber(date);
    // Days count from 1, so midnight on 1 January is 86400, not 0.
    times.startSecondsOfYear =
        date.dayOfYear() * 86400 + time.hour() * 3600 + time.minute() * 60 + time.second();
}

void FillEndFields(SessionTimes& times, const QDateTime& moment, const LocaleFormats& formats) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    times.endMoment = moment;
    times.endTimeText = TimeText(time, formats);
    times.endHour = TwoDigits(time.hour());
    times.endDateText = formats.ShortDate(date);
    times.endYear = QString::number(date.year());
    times.endDayOfYear = QString::number(date.dayOfYear());
    times.endMinute = QString::number(time.minute());
    times.endSecond = TwoDigits(time.second());
    times.endWeekday = WeekdayNumber(date);
}

void ComputeDuration(SessionTimes& times) {
    if (!times.startMoment.isValid() || !times.endMoment.isValid()) {
        times.durationSeconds = 0;
        return;
    }
    const qint64 seconds = times.startMoment.secsTo(times.endMoment);
    // The range is tested in 64 bits, before the cast could lose anything.
    times.durationSeconds =
        seconds < 0 || seconds > kLongestSessionSeconds ? 0 : static_cast<qint32>(seconds);
}

QDateTime StartBefore(const QDate& date, const QTime& time, const QDateTime& end) {
    const QDateTime first(date, time);
    if (!first.isValid() || !end.isValid()) {
        return first;
    }
    // The other occurrences of a repeated local time lie an hour (or, where
    // the change is half an hour, half an hour) from the one Qt gives.
    QDateTime best = first;
    for (const qint64 shift : {-3600, -1800, 1800, 3600}) {
        const QDateTime other = first.addSecs(shift);
        // Outside a repeated hour the shifted moment shows another clock time and is dropped,
        // leaving the first one.
        if (other.date() != date || other.time() != time) {
            continue;
        }
        const bool otherFits = other <= end;
        const bool bestFits = best <= end;
        // The latest occurrence not after the end wins; if none fits, the earliest does. With
        // 02:30 repeated and the end at the second 02:45, the second 02:30 is taken, a span of 15
        // minutes rather than 75.
        if ((otherFits && (!bestFits || other > best)) ||
            (!otherFits && !bestFits && other < best)) {
            best = other;
        }
    }
    return best;
}

// Tells a reversed session from the other cases that ComputeDuration also reports as 0 seconds.
bool EndsBeforeStart(const SessionTimes& times) {
    return times.startMoment.isValid() && times.endMoment.isValid() &&
           times.endMoment < times.startMoment;
}

}  // namespace wendmark
