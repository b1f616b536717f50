// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// True when a window system can be reached: an X display, a Wayland
// display, or a Qt platform named outright (the offscreen one of the tests).
bool DisplayAvailable();

// A line on standard error, for a run that has no window to say it in.
void WriteNote(const QString& text);

}  // namespace wendmark
