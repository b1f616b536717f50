// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "core/common/MessageCatalogue.h"
#include "core/common/SettingsRecord.h"

namespace wendmark {

// The alarm of one run. Whether it is armed is the settings record's
// AlarmEnabled flag, which the commands of a running session change.
struct AlarmState {
    // Minutes from the base at which the alarm fires.
    int interval = 0;
    // Elapsed whole minutes of the session when the interval was set.
    int base = 0;
    // Elapsed whole minutes at the previous check.
    qint32 checkedMinutes = 0;
    // This interval has gone off; setting a new one arms it again.
    bool fired = false;
    // The time's-up message holds this alarm's ringing.
    bool shown = false;
};

// This session's interval is the configured one, counted from the start.
void ArmAlarm(AlarmState& alarm, const SettingsRecord& settings);

// True once for each change of the elapsed whole-minute count; the check
// runs only then, however often it is called.
bool MinuteCountChanged(AlarmState& alarm, qint32 sessionSeconds);

// True once for each interval: at the first check at which the elapsed time,
// rounded to the nearest minute, has reached it. Checked at each minute
// change, so an interval of N minutes fires as the N-th minute from the base
// is completed, and a check that comes late (a suspended machine, a clock
// that jumps) still fires. An interval of 0 or less never fires.
bool AlarmDue(AlarmState& alarm, qint32 sessionSeconds);

// A new interval typed in the alarm window counts from the current minute;
// one typed in the time's-up message from the minute about to begin.
// A text that is not a number counts as 0 minutes, which never fires.
void SetIntervalFromNow(AlarmState& alarm, qint32 sessionSeconds, const QString& minutesText);
void SetSnoozeFromNow(AlarmState& alarm, qint32 sessionSeconds, const QString& minutesText);

// The alarm window's account: the interval, the minutes elapsed since the
// base and the minutes remaining.
QString AlarmInfoText(const AlarmState& alarm, qint32 sessionSeconds,
                      const MessageCatalogue& messages);
// What the alarm window says once the alarm has gone off.
QString AlarmReachedText(const MessageCatalogue& messages);
// The interval as the entry box shows it.
QString IntervalEntryText(const AlarmState& alarm);

// A monthly allowance in megabytes as bytes (a megabyte is 1048576 bytes, as
// the data lines' rounded forms count them); 0 for none.
quint64 AllowanceBytes(int megabytes);
// The whole percent of the allowance used, rounded down; 0 without one.
quint64 AllowanceShare(quint64 usedBytes, int allowanceMegabytes);

// The allowance alarm of one session, beside the minutes alarm: it goes off
// once in the session, at the first check at which the period's use (the
// log's and the session's own) has reached the configured share; a session
// that begins past it rings at its first check, as a reminder that the
// allowance is nearly gone. Without an allowance or with a share of 0 it
// never goes off.
struct VolumeAlarmState {
    bool fired = false;
    // The time's-up message holds this alarm's ringing.
    bool shown = false;
    // A share typed when it rang, for the rest of the session; none: the
    // configured one.
    std::optional<int> share;
};
bool VolumeAlarmDue(VolumeAlarmState& alarm, quint64 usedBytes, const SettingsRecord& settings);
// True while the allowance alarm has yet to ring in this session.
bool VolumeAlarmPending(const VolumeAlarmState& alarm, const SettingsRecord& settings);
// The share at which the allowance alarm rings this session.
int VolumeAlarmShare(const VolumeAlarmState& alarm, const SettingsRecord& settings);
// A new share typed when the allowance alarm rang arms it again; a text
// that is not a number counts as 0, which never rings.
void SetVolumeAlarmShare(VolumeAlarmState& alarm, const QString& percentText);
// "80% of this month's data allowance used".
QString VolumeAlarmText(quint64 usedBytes, const SettingsRecord& settings,
                        const MessageCatalogue& messages);

// The alarm window sits centred above the watch, or below it when there is
// no room above.
QPoint AlarmWindowPlace(const QRect& watch, QSize alarmWindow);

}  // namespace wendmark
