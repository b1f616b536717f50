// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

class SessionHost;
class WatchWindow;

// The one-second tick of a session instance: elapsed time, running charge,
// stopwatch and the alarm check.
void SessionTick(SessionHost& host);
// Loads the watch window, hidden, at the start of a session.
void LoadWatchWindow(SessionHost& host);
// Places the watch at its saved position and shows it.
void OpenWatchWindow(SessionHost& host);
// Shows or hides the watch from the timer window's list, or brings it to
// the front.
void SetWatchShown(SessionHost& host, bool shown);
void BringWatchToFront(SessionHost& host);

// The watch while the session instance has one.
WatchWindow* Watch(SessionHost& host);

// Between the full form and the mini form.
void ToggleMiniWatch(SessionHost& host);
// Always on top, for this run only.
void ToggleOnTop(SessionHost& host);
// Between the compact height and the full height with the stopwatch.
void ToggleWatchHeight(SessionHost& host);
// The stopwatch restarts from 0, or stops.
void StartStopwatch(SessionHost& host);
void StopStopwatch(SessionHost& host);
// The meter's running text, shown in the charge field and the mini watch.
void ShowRunningCharge(SessionHost& host, const QString& runningText);

}  // namespace wendmark
