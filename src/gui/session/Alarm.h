// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QtGlobal>

namespace wendmark {

class SessionHost;

// The time alarm of a running session.

// The two alarm signs of the watch.
enum class AlarmSign { Armed, Ringing };
// The two alarms of a session: after a number of minutes, and at a share of
// the month's data allowance. Each keeps its own state.
enum class AlarmKind { Minutes, Allowance };

// The configured minutes become this session's alarm interval; the
// allowance's period is read from the log.
void ArmAlarmAtStart(SessionHost& host);
// Fires the alarm when its minute has come and refreshes the alarm window;
// acts once per change of the elapsed minute count.
void CheckAlarm(SessionHost& host);
// The allowance alarm, when the period's use has reached its share.
void CheckVolumeAlarm(SessionHost& host, quint64 usedBytes);
// The time's-up sound, the ringing sign and the time's-up message, with the
// minutes alarm's text, or with the text of the kind given.
void FireAlarm(SessionHost& host);
void FireAlarm(SessionHost& host, const QString& text, AlarmKind kind);
// Fills the alarm window, places it by the watch and shows it.
void ShowAlarmInfo(SessionHost& host);
// A double click on an alarm sign: shows the alarm window, or switches the
// alarm off when it is already shown.
void ToggleAlarmWindow(SessionHost& host, AlarmSign sign);
void AlarmOff(SessionHost& host);
// The alarm window's first button: asks for a new interval, then takes it.
void BeginIntervalEdit(SessionHost& host);
void AcceptInterval(SessionHost& host);
// Hides the alarm window and returns it to its account.
void CloseAlarmWindow(SessionHost& host);
// Puts a shown alarm window next to the watch again.
void PlaceAlarmWindow(SessionHost& host);
// Ends a time's-up episode: the message closes and the alarm is disarmed.
void CloseTimesUp(SessionHost& host);
// Re-arms the alarm with the minutes typed in the session message window.
void AcceptSnooze(SessionHost& host, const QString& minutesText);
// Re-arms the allowance alarm with the share typed there; the minutes alarm
// stays as it is.
void AcceptAllowanceShare(SessionHost& host, const QString& percentText);

}  // namespace wendmark
