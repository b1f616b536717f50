// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include "core/common/Program.h"

namespace wendmark {

class LinkWatch;
class SessionWindows;

// What a session's route asks of the run it happens in: the program-wide
// records, the window steps, the timer mode's watch and the ways to end.
// The run of the program (core/startup/ProgramRun) gives it.
class SessionRun {
  public:
    explicit SessionRun(Program& program) : program(program) {}
    virtual ~SessionRun() = default;
    SessionRun(const SessionRun&) = delete;
    SessionRun& operator=(const SessionRun&) = delete;

    Program& program;

    // The session's window steps; nullptr in a process without windows,
    // which takes every window as accepted at once.
    virtual SessionWindows* sessionWindows() const = 0;
    // The timer mode's watch on the link, made when first asked for.
    virtual LinkWatch& linkWatch() = 0;

    // Closes the running session's timer window. No such window is not an
    // error.
    virtual void CloseTimerWindow() = 0;
    // Ends the process with the status once control is back in the event
    // loop; nothing more is written. The caller returns after it.
    virtual void EndProgram(int status = 0) = 0;
    // Writes the window settings, then ends with the status; a window
    // settings file that cannot be written is reported and leaves the
    // status as it is.
    virtual void SaveWindowSettingsAndEnd(int status = 0) = 0;
};

}  // namespace wendmark
