// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <memory>
#include <optional>

#include "core/common/Program.h"

namespace wendmark {

class LinkWatch;
class SessionWindows;

// One run of the program: the program-wide records, the window steps that
// the run can take, and the way it ends. The quiet program runs with no
// window steps at all; the windowed program gives its own.
class ProgramRun {
  public:
    explicit ProgramRun(Program& program);
    virtual ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    Program& program;

    // The session's window steps; nullptr in a process without windows,
    // which takes every window as accepted at once.
    SessionWindows* sessionWindows() const { return sessionWindows_; }
    void SetSessionWindows(SessionWindows* windows) { sessionWindows_ = windows; }

    // The timer mode's watch on the link, made when first asked for.
    LinkWatch& linkWatch();

    // Closes the running session's timer window by sending it Alt+F4. No
    // such window is not an error.
    virtual void CloseTimerWindow();
    // Ends the process with the status once control is back in the event
    // loop (or at once, when the loop has not started); nothing more is
    // written. The caller returns after it.
    void EndProgram(int status = 0);
    // Writes the window settings, then ends; a window settings file that
    // cannot be written is reported and ends the run with status 1.
    void SaveWindowSettingsAndEnd(int status = 0);
    // Tells the user of a failure that ends the run: on standard error here,
    // in a box in the windowed program.
    virtual void ReportFailure(const QString& text);

    // The process entry says when the event loop runs, and asks whether the
    // process is to end and with which status.
    void EventLoopStarting() { loopRunning_ = true; }
    std::optional<int> endStatus() const { return endStatus_; }

  private:
    SessionWindows* sessionWindows_ = nullptr;
    std::unique_ptr<LinkWatch> linkWatch_;
    bool loopRunning_ = false;
    std::optional<int> endStatus_;
};

}  // namespace wendmark
