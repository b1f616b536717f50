// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/charges/AlarmLogic.h"

#include <cmath>

#include "core/common/Messages.h"
#include "core/common/NumberText.h"

namespace wendmark {
namespace {

// Decides when the two alarms of a session go off, one by elapsed minutes and one by the share of
// a data allowance used, and words what their windows say. The state structs belong to the caller:
// a setter stores a new interval or share and clears fired, and the due check sets fired, so one
// arming rings once. AlarmDue is meant to be asked when MinuteCountChanged returns true. Minute
// counts round down below zero too, so -1 second is minute -1 and not minute 0.
qint32 WholeMinutes(qint64 seconds) {
    return static_cast<qint32>(seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60));
}

// Typed minutes or a typed share as a whole number, kept within a range
// where the arithmetic on it cannot overflow.
int TypedWholeNumber(const QString& text) {
    constexpr double kLimit = 1e6;
    return static_cast<int>(std::lround(qBound(-kLimit, NumberValue(text), kLimit)));
}

}  // namespace

// The minute last seen by MinuteCountChanged stays as it was.
void ArmAlarm(AlarmState& alarm, const SettingsRecord& settings) {
    alarm.interval = settings.AlarmMinutes;
    alarm.base = 0;
    alarm.fired = false;
}

// Compares for inequality, so a count that jumps ahead or falls back is reported as well, once.
bool MinuteCountChanged(AlarmState& alarm, qint32 sessionSeconds) {
    const qint32 minutes = WholeMinutes(sessionSeconds);
    if (minutes == alarm.checkedMinutes) {
        return false;
    }
    alarm.checkedMinutes = minutes;
    return true;
}

bool AlarmDue(AlarmState& alarm, qint32 sessionSeconds) {
    // Widened before the 30 is added, so a count near the 32-bit limit cannot overflow. With base
    // 0 and interval 5 the alarm is due from 270 seconds on: (270 + 30) / 60 = 5.
    const qint32 rounded = WholeMinutes(static_cast<qint64>(sessionSeconds) + 30);
    if (alarm.fired || alarm.interval <= 0 ||
        static_cast<qint64>(rounded) - alarm.base < alarm.interval) {
        return false;
    }
    alarm.fired = true;
    return true;
}

void SetIntervalFromNow(AlarmState& alarm, qint32 sessionSeconds, const QString& minutesText) {
    alarm.base = WholeMinutes(sessionSeconds);
    alarm.interval = TypedWholeNumber(minutesText);
    alarm.fired = false;
}

void SetSnoozeFromNow(AlarmState& alarm, qint32 sessionSeconds, const QString& minutesText) {
    // The added second matters just before a minute ends: at 179 seconds the base is 180 / 60 = 3,
    // where SetIntervalFromNow would take 2.
    alarm.base = WholeMinutes(static_cast<qint64>(sessionSeconds) + 1);
    alarm.interval = TypedWholeNumber(minutesText);
    alarm.fired = false;
}

QString AlarmInfoText(const AlarmState& alarm, qint32 sessionSeconds,
                      const MessageCatalogue& messages) {
    if (alarm.interval == 0) {
        return messages[kMsgNoInterval];
    }
    const qint64 elapsed = static_cast<qint64>(WholeMinutes(sessionSeconds)) - alarm.base;
    // Goes below zero once more minutes than the interval have passed.
    const qint64 remaining = alarm.interval - elapsed;
    const QString minutes = QLatin1Char(' ') + messages[kMsgMinutes];
    return messages[kMsgAlarmAfter] + SignedNumberText(alarm.interval) + minutes +
           QLatin1Char('\n') + SignedNumberText(elapsed) + minutes + messages[kMsgElapsed] +
           QLatin1Char('\n') + SignedNumberText(remaining) + minutes + messages[kMsgRemaining];
}

QString AlarmReachedText(const MessageCatalogue& messages) {
    return messages[kMsgAlarmAfter] + QStringLiteral(" 0 ") + QLatin1Char(' ') +
           messages[kMsgMinutes];
}

QString IntervalEntryText(const AlarmState& alarm) {
    return SignedNumberText(alarm.interval);
}

quint64 AllowanceBytes(int megabytes) {
    constexpr quint64 kMegabyte = 1048576;
    return megabytes > 0 ? quint64(megabytes) * kMegabyte : 0;
}

// With 900 MB used of 600, the whole part gives 1 * 100 and the remainder 300 * 100 / 600 = 50, so
// the share is 150.
quint64 AllowanceShare(quint64 usedBytes, int allowanceMegabytes) {
    const quint64 allowance = AllowanceBytes(allowanceMegabytes);
    if (allowance == 0) {
        return 0;
    }
    // In two steps, so that no count a data line can hold overflows.
    return usedBytes / allowance * 100 + usedBytes % allowance * 100 / allowance;
}

int VolumeAlarmShare(const VolumeAlarmState& alarm, const SettingsRecord& settings) {
    // A typed 0 is still a value, so it overrides the configured share and silences the alarm.
    return alarm.share.value_or(settings.AllowanceAlarmPercent);
}

bool VolumeAlarmPending(const VolumeAlarmState& alarm, const SettingsRecord& settings) {
    return !alarm.fired && VolumeAlarmShare(alarm, settings) > 0 &&
           AllowanceBytes(settings.AllowanceMegabytes) != 0;
}

bool VolumeAlarmDue(VolumeAlarmState& alarm, quint64 usedBytes, const SettingsRecord& settings) {
    // The pending check comes first: it ensures a share above 0, so the cast to unsigned cannot
    // turn a negative share into a huge one.
    if (!VolumeAlarmPending(alarm, settings) ||
        AllowanceShare(usedBytes, settings.AllowanceMegabytes) <
            quint64(VolumeAlarmShare(alarm, settings))) {
        return false;
    }
    alarm.fired = true;
    return true;
}

void SetVolumeAlarmShare(VolumeAlarmState& alarm, const QString& percentText) {
    alarm.share = TypedWholeNumber(percentText);
    alarm.fired = false;
}

QString VolumeAlarmText(quint64 usedBytes, const SettingsRecord& settings,
                        const MessageCatalogue& messages) {
    return QString::number(AllowanceShare(usedBytes, settings.AllowanceMegabytes)) +
           messages[kMsgPercent] + QLatin1Char(' ') + messages[kMsgAllowanceAlarmText];
}

QPoint AlarmWindowPlace(const QRect& watch, QSize alarmWindow) {
    const int left = watch.left() + (watch.width() - alarmWindow.width()) / 2;
    // A quarter of the window's height stays free between it and the watch: a watch at 100 and a
    // window 80 high give 100 - 100 = 0, which still fits.
    int top = watch.top() - alarmWindow.height() * 5 / 4;
    if (top < 0) {
        top = watch.top() + watch.height() + alarmWindow.height() / 10;
    }
    return QPoint(left, top);
}

}  // namespace wendmark
