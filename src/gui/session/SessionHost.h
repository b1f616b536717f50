// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include "gui/common/WindowHost.h"

namespace wendmark {

class SessionInstance;
class SessionRun;

// What the windows of a running session ask of the run beyond any window's
// needs: the session instance that owns them, and the way to close the
// timer window wherever it runs.
class SessionHost : public WindowHost {
  public:
    using WindowHost::WindowHost;

    // The session instance, made when first asked for and kept until the
    // process ends; or the one there is, if any.
    virtual SessionInstance& session() = 0;
    virtual SessionInstance* existingSession() const = 0;
    // Closes the running session's timer window: this process's own
    // directly, another process's by sending it Alt+F4. No such window is
    // not an error.
    virtual void CloseTimerWindow() = 0;
    // The run as the session's route (core/session) takes it.
    virtual SessionRun& sessionRun() = 0;
};

}  // namespace wendmark
