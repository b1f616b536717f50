// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include "core/session/SessionWindows.h"
#include "gui/common/WindowContexts.h"

namespace wendmark {

class SessionHost;

// The session's window steps in the windowed program: the session
// instance's timer window, watch and session message window.
class SessionWindowSteps final : public SessionWindows {
  public:
    explicit SessionWindowSteps(SessionHost& host);

    void PrepareSessionStart() override;
    void ShowTimerWindow(bool tick) override;
    void PrepareStartMessage(std::unique_ptr<SessionLog> log) override;
    void ShowStartWindows(bool startMessage) override;
    void AcceptPendingStart() override;
    void StopTick() override;
    void SessionEnded(qint32 durationSeconds, double total) override;
    void ShowEndMessage(std::unique_ptr<SessionLog> log, const QString& report) override;
    void ShowTimerModeWindow() override;
    void ShowSessionCommands() override;
    void ClearCommands() override;

  private:
    SessionHost& host_;
    const SessionWindowContext context_;
};

}  // namespace wendmark
