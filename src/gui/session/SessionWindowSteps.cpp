// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/SessionWindowSteps.h"

#include "core/common/LabelText.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/log/SessionLog.h"
#include "gui/session/Alarm.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"
#include "gui/session/TrayIndicator.h"

namespace wendmark {

SessionWindowSteps::SessionWindowSteps(SessionHost& host)
    : host_(host), context_(host.sessionWindows()) {}

namespace {

// What the desktop is told of a session the timer mode has recorded.
QString EndNotice(const MessageCatalogue& messages, qint32 durationSeconds, double total,
                  const QString& currency) {
    return messages[kMsgDuration] + kLabelEquals + FormatDuration(messages, durationSeconds) +
           QLatin1Char('\n') + messages[kMsgTotal] + FormatAmount(total) + QLatin1Char(' ') +
           currency;
}

}  // namespace

// The session is reset first, so that the alarm and the watch set up next belong to the new one.
// The watch is only loaded here; ShowStartWindows opens it later.
void SessionWindowSteps::PrepareSessionStart() {
    host_.session().StartAfresh();
    ArmAlarmAtStart(host_);
    if (context_.settings.ShowWatch != 0) {
        LoadWatchWindow(host_);
    }
}

// The tick is set before the window appears. A window that is already visible, minimized or
// restored, stays as the user has it.
void SessionWindowSteps::ShowTimerWindow(bool tick) {
    TimerWindow& timer = host_.session().Timer();
    timer.PrepareForSession();
    timer.SetTickRunning(tick);
    if (!timer.isVisible()) {
        timer.showMinimized();
    }
}

// The log moves to the message window, which stays unshown until ShowStartWindows is called with
// startMessage true.
void SessionWindowSteps::PrepareStartMessage(std::unique_ptr<SessionLog> log) {
    host_.session().Message().PrepareStart(std::move(log));
}

void SessionWindowSteps::ShowStartWindows(bool startMessage) {
    const SettingsRecord& settings = context_.settings;
    // The texts are set for live displays too, because an alarm uses the same window. With only
    // AlarmEnabled at 1, the texts are set and no watch is opened.
    if (settings.ShowWatch != 0 || settings.AlarmEnabled != 0 || settings.StartMessage != 0) {
        host_.session().Message().SetFixedTexts();
    }
    if (settings.ShowWatch != 0) {
        OpenWatchWindow(host_);
    }
    // Comes last, so that opening the watch does not use up part of the countdown.
    if (startMessage) {
        host_.session().Message().ShowWithCountdown();
    }
}

void SessionWindowSteps::AcceptPendingStart() {
    if (SessionMessageWindow* window = host_.session().ExistingMessage()) {
        window->AcceptPendingStart();
    }
}

void SessionWindowSteps::StopTick() {
    if (TimerWindow* timer = host_.session().ExistingTimer()) {
        timer->SetTickRunning(false);
    }
}

// Stays silent outside the timer mode or without a tray indicator.
void SessionWindowSteps::SessionEnded(qint32 durationSeconds, double total) {
    if (TrayIndicator* tray = host_.session().Tray();
        tray != nullptr && context_.mode == RunMode::Timer) {
        tray->Notify(context_.TimerWindowTitle(), EndNotice(context_.messages, durationSeconds,
                                                            total, context_.settings.CurrencyName));
    }
}

// The window has to hold the log and the report before the countdown starts, since running out
// triggers its primary action.
void SessionWindowSteps::ShowEndMessage(std::unique_ptr<SessionLog> log, const QString& report) {
    SessionMessageWindow& window = host_.session().Message();
    window.PrepareEnd(std::move(log), report);
    window.SetFixedTexts();
    window.ShowWithCountdown();
}

// Unlike ShowTimerWindow, this minimizes a window that is already visible, and it leaves the tick
// alone.
void SessionWindowSteps::ShowTimerModeWindow() {
    host_.session().Timer().showMinimized();
}

// Also marks the session as running, which lets the timer mode's list offer the end command.
void SessionWindowSteps::ShowSessionCommands() {
    host_.session().Timer().ShowSessionCommands();
}

void SessionWindowSteps::ClearCommands() {
    host_.session().Timer().ClearCommands();
}

}  // namespace wendmark
