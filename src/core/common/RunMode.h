// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

namespace wendmark {

enum class RunMode : short {
    Interactive = 0,
    SessionStart = 1,
    SessionEnd = 2,
    ViewLog = 3,
    History = 4,
    Configure = 5,
    CostTest = 6,
    Statistics = 7,
    Help = 8,
    Timer = 9,
};

// The session start, session end, log viewer and timer modes never show the
// main window.
constexpr bool IsQuietMode(RunMode mode) {
    return mode == RunMode::SessionStart || mode == RunMode::SessionEnd ||
           mode == RunMode::ViewLog || mode == RunMode::Timer;
}

}  // namespace wendmark
