// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

class App;
class WatchWindow;

// The one-second tick of a session instance: elapsed time, running charge,
// stopwatch and the alarm check.
void SessionTick(App& app);
// Loads the watch window, hidden, at the start of a session.
void LoadWatchWindow(App& app);
// Places the watch at its saved position and shows it.
void OpenWatchWindow(App& app);
// Shows or hides the watch from the timer window's list, or brings it to
// the front.
void SetWatchShown(App& app, bool shown);
void BringWatchToFront(App& app);

// The watch while the session instance has one.
WatchWindow* Watch(App& app);

// Between the full form and the mini form.
void ToggleMiniWatch(App& app);
// Always on top, for this run only.
void ToggleOnTop(App& app);
// Between the compact height and the full height with the stopwatch.
void ToggleWatchHeight(App& app);
// The stopwatch restarts from 0, or stops.
void StartStopwatch(App& app);
void StopStopwatch(App& app);
// The meter's running text, shown in the charge field and the mini watch.
void ShowRunningCharge(App& app, const QString& runningText);

}  // namespace wendmark
