// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <memory>
#include <optional>

#include "core/common/Program.h"
#include "core/session/SessionRun.h"

namespace wendmark {

// One run of the program: the program-wide records, the window steps that
// the run can take, and the way it ends. The quiet program runs with no
// window steps at all; the windowed program gives its own.
class ProgramRun : public SessionRun {
  public:
    explicit ProgramRun(Program& program);
    ~ProgramRun() override;

    SessionWindows* sessionWindows() const override { return sessionWindows_; }
    void SetSessionWindows(SessionWindows* windows) { sessionWindows_ = windows; }
    LinkWatch& linkWatch() override;

    // Sends the timer window Alt+F4.
    void CloseTimerWindow() override;
    // At once, when the event loop has not started.
    void EndProgram(int status = 0) override;
    void SaveWindowSettingsAndEnd(int status = 0) override;
    // Tells the user of a failure: on standard error here, in a box in the
    // windowed program.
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
