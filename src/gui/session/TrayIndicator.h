// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <optional>

#include "core/common/DataVolume.h"
#include "gui/common/WindowContexts.h"

namespace wendmark {

class SessionHost;
class TimerWindow;
class TrayService;

// The running session in the desktop's notification area: whether a link
// is up, the elapsed time, the running charge and the bytes the link has
// moved so far (where its counters can be read) in the tooltip, the timer
// window's commands in the menu, a click that shows or hides the watch, and
// messages for the alarm and for a recorded session.
class TrayIndicator {
  public:
    TrayIndicator(SessionHost& host, TrayService& tray, TimerWindow& timer);

    void ShowLink(bool up);
    // On each tick of the running session: the meter's running text (empty
    // without rates) and the bytes the link has moved so far where they are
    // known.
    void ShowProgress(const QString& elapsed, const QString& charge,
                      const std::optional<DataVolume>& volume);
    // The allowance's line under the progress; empty for none.
    void ShowAllowance(const QString& text);
    void Notify(const QString& title, const QString& text);

  private:
    void ToggleWatch();

    SessionHost& host_;
    const SessionWindowContext context_;
    TrayService& tray_;
    TimerWindow& timer_;
    QString progressTip_;
    QString allowance_;
};

}  // namespace wendmark
