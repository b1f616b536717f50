// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

class App;

// The time alarm of a running session.

// The two alarm signs of the watch.
enum class AlarmSign { Armed, Ringing };

// The configured minutes become this session's alarm interval.
void ArmAlarmAtStart(App& app);
// Fires the alarm when its minute has come and refreshes the alarm window;
// acts once per change of the elapsed minute count.
void CheckAlarm(App& app);
// The time's-up sound, the ringing sign and the time's-up message.
void FireAlarm(App& app);
// Fills the alarm window, places it by the watch and shows it.
void ShowAlarmInfo(App& app);
// A double click on an alarm sign: shows the alarm window, or switches the
// alarm off when it is already shown.
void ToggleAlarmWindow(App& app, AlarmSign sign);
void AlarmOff(App& app);
// The alarm window's first button: asks for a new interval, then takes it.
void BeginIntervalEdit(App& app);
void AcceptInterval(App& app);
// Hides the alarm window and returns it to its account.
void CloseAlarmWindow(App& app);
// Puts a shown alarm window next to the watch again.
void PlaceAlarmWindow(App& app);
// Ends a time's-up episode: the message closes and the alarm is disarmed.
void CloseTimesUp(App& app);
// Re-arms the alarm with the minutes typed in the session message window.
void AcceptSnooze(App& app, const QString& minutesText);

}  // namespace wendmark
