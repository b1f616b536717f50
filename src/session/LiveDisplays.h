#pragma once

namespace wendmark {

class App;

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

}  // namespace wendmark
