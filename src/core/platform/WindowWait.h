// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

class WindowLookup;

// Waits, with the windows of this process going on, until no process shows
// a window with this title. A negative time-out waits as long as it takes.
// False when the window is still there at the end.
[[nodiscard]] bool WaitForWindowGone(WindowLookup& windows, const QString& title, int timeoutMs);

// Lets this process's windows run for a moment.
void PauseWithEvents(int ms);

}  // namespace wendmark
