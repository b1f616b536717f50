// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <memory>

namespace wendmark {

class SessionLog;

// The window steps of a session, which the windowed program takes. The
// route in SessionRoute.h decides when each is due.
class SessionWindows {
  public:
    virtual ~SessionWindows() = default;

    // A new session on the link: what the last one showed and counted goes,
    // the alarm is armed, the watch is loaded hidden when it is to be shown.
    virtual void PrepareSessionStart() = 0;
    // The timer window, by which other processes find the instance; its
    // tick drives the live displays.
    virtual void ShowTimerWindow(bool tick) = 0;
    // The start message keeps the log until the start is accepted.
    virtual void PrepareStartMessage(std::unique_ptr<SessionLog> log) = 0;
    // After the connect sound: the watch and, if asked for, the start
    // message appear.
    virtual void ShowStartWindows(bool startMessage) = 0;
    // A start still waiting in the start message is recorded now.
    virtual void AcceptPendingStart() = 0;

    // The session is over: nothing is left to count or to ring for.
    virtual void StopTick() = 0;
    // Its end block has been written with this duration and total.
    virtual void SessionEnded(qint32 durationSeconds, double total) = 0;
    // The end message, which takes a comment for the block just written.
    virtual void ShowEndMessage(std::unique_ptr<SessionLog> log, const QString& report) = 0;

    // The timer mode's window while it waits, and its commands while a
    // session runs.
    virtual void ShowTimerModeWindow() = 0;
    virtual void ShowSessionCommands() = 0;
    virtual void ClearCommands() = 0;
};

}  // namespace wendmark
