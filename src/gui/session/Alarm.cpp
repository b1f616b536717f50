// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/Alarm.h"

#include <utility>

#include "core/common/Messages.h"

#include "core/charges/AlarmLogic.h"
#include "core/charges/EventSounds.h"
#include "gui/session/AlarmWindow.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"
#include "gui/session/TrayIndicator.h"
#include "gui/session/WatchWindow.h"

namespace wendmark {
namespace {

AlarmWindow* ExistingAlarmWindow(SessionHost& host) {
    return host.existingSession() != nullptr ? host.existingSession()->ExistingAlarm() : nullptr;
}

AlarmWindow& TheAlarmWindow(SessionHost& host) {
    return host.session().Alarm();
}

bool AlarmWindowShown(SessionHost& host) {
    const AlarmWindow* window = ExistingAlarmWindow(host);
    return window != nullptr && window->isVisible();
}

// The watch's signs are only touched while the watch is meant to be seen.
WatchWindow* ShownWatch(SessionHost& host) {
    return host.sessionWindows().settings.ShowWatch != 0 ? Watch(host) : nullptr;
}

qint32 SessionSeconds(const SessionHost& host) {
    return host.sessionWindows().session.durationSeconds;
}

// In the timer mode the timer window is the watch on the link: closing it
// would lose the session's end and every session after it. There only the
// session's windows go (the message and the alarm window are closed
// already), and the end is recorded when the link goes.
bool TimerWindowWatchesTheLink(const SessionHost& host) {
    return host.sessionWindows().mode == RunMode::Timer;
}

bool AllowanceAlarmToCome(SessionHost& host) {
    return VolumeAlarmPending(host.session().VolumeAlarmRun(), host.sessionWindows().settings);
}

// Without the watch, the minutes alarm, an allowance alarm still to ring or
// the link to watch, a closed message leaves the session nothing to show.
bool NothingLeftToShow(SessionHost& host) {
    const SettingsRecord& settings = host.sessionWindows().settings;
    return settings.ShowWatch == 0 && settings.AlarmEnabled == 0 &&
           !TimerWindowWatchesTheLink(host) && !AllowanceAlarmToCome(host);
}

// An allowance alarm still to ring keeps the instance, as the link's watch
// does: only the session's windows go.
void CloseAfterTimesUp(SessionHost& host) {
    if (!TimerWindowWatchesTheLink(host) && !AllowanceAlarmToCome(host)) {
        host.CloseTimerWindow();
        return;
    }
    if (TimerWindow* timer = host.session().ExistingTimer()) {
        timer->HideWatch();
    }
}

}  // namespace

void ArmAlarmAtStart(SessionHost& host) {
    ArmAlarm(host.session().AlarmRun(), host.sessionWindows().settings);
    host.session().AlarmRun().checkedMinutes = 0;
    host.session().Period().Begin(host.sessionRun());
}

void CheckVolumeAlarm(SessionHost& host, quint64 usedBytes) {
    VolumeAlarmState& alarm = host.session().VolumeAlarmRun();
    const SessionWindowContext context = host.sessionWindows();
    if (!host.session().Period().Known() || !VolumeAlarmDue(alarm, usedBytes, context.settings)) {
        return;
    }
    alarm.shown = true;
    FireAlarm(host, VolumeAlarmText(usedBytes, context.settings, context.messages),
              AlarmKind::Allowance);
}

void CheckAlarm(SessionHost& host) {
    if (!MinuteCountChanged(host.session().AlarmRun(), SessionSeconds(host)) ||
        host.sessionWindows().settings.AlarmEnabled == 0) {
        return;
    }
    if (AlarmDue(host.session().AlarmRun(), SessionSeconds(host))) {
        FireAlarm(host);
    }
    if (AlarmWindowShown(host)) {
        ShowAlarmInfo(host);
    }
}

void FireAlarm(SessionHost& host) {
    host.session().AlarmRun().shown = true;
    FireAlarm(host, host.sessionWindows().settings.AlarmText, AlarmKind::Minutes);
}

void FireAlarm(SessionHost& host, const QString& text, AlarmKind kind) {
    const SessionWindowContext context = host.sessionWindows();
    PlaySound(context.sounds, context.settings.TimesUpSound, context.programFolder);
    WatchWindow* watch = ShownWatch(host);
    if (watch != nullptr) {
        watch->ShowRingingSign(true);
    }
    // With the watch away, the desktop tells of the alarm too.
    TrayIndicator* tray = host.session().Tray();
    if (tray != nullptr && (watch == nullptr || !watch->isVisible())) {
        tray->Notify(context.messages[kMsgAlarm], text);
    }
    // The start may still be on its way to the log, its windows not yet
    // made, when a tick comes round (a connect sound lets the events go
    // on): the time's-up message is made for the alarm then, not lost.
    SessionMessageWindow& message = host.session().Message();
    message.SetFixedTexts();
    message.ShowAlarm(text, kind);
    if (AlarmWindow* window = ExistingAlarmWindow(host)) {
        window->SetAccountText(AlarmReachedText(context.messages));
    }
}

void PlaceAlarmWindow(SessionHost& host) {
    AlarmWindow* window = ExistingAlarmWindow(host);
    WatchWindow* watch = Watch(host);
    if (window != nullptr && watch != nullptr && window->isVisible()) {
        window->PlaceBeside(watch->frameGeometry());
    }
}

void ShowAlarmInfo(SessionHost& host) {
    AlarmWindow& window = TheAlarmWindow(host);
    window.ShowAccount(AlarmInfoText(host.session().AlarmRun(), SessionSeconds(host),
                                     host.sessionWindows().messages));
    // Placed once shown, when the size of its frame is known.
    window.show();
    PlaceAlarmWindow(host);
}

void ToggleAlarmWindow(SessionHost& host, AlarmSign sign) {
    if (AlarmWindowShown(host)) {
        AlarmOff(host);
        return;
    }
    ShowAlarmInfo(host);
    if (sign == AlarmSign::Ringing) {
        TheAlarmWindow(host).SetAccountText(AlarmReachedText(host.sessionWindows().messages));
    }
}

void AlarmOff(SessionHost& host) {
    host.sessionWindows().settings.AlarmEnabled = 0;
    if (WatchWindow* watch = ShownWatch(host)) {
        watch->ShowArmedSign(false);
    }
    if (AlarmWindow* window = ExistingAlarmWindow(host)) {
        window->hide();
    }
}

void BeginIntervalEdit(SessionHost& host) {
    TheAlarmWindow(host).BeginIntervalEdit(IntervalEntryText(host.session().AlarmRun()));
}

void AcceptInterval(SessionHost& host) {
    SetIntervalFromNow(host.session().AlarmRun(), SessionSeconds(host),
                       TheAlarmWindow(host).EnteredMinutes());
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowRingingSign(false);
        watch->ShowArmedSign(true);
    }
    host.sessionWindows().settings.AlarmEnabled = 1;
    CloseAlarmWindow(host);
}

void CloseAlarmWindow(SessionHost& host) {
    if (AlarmWindow* window = ExistingAlarmWindow(host)) {
        window->hide();
        window->ShowAccount(QString());
    }
}

// Closes the ringing of each kind the message holds; the other kind keeps
// its state. A message shown for no ringing of either is the minutes
// alarm's, as it always was.
void CloseTimesUp(SessionHost& host) {
    SettingsRecord& settings = host.sessionWindows().settings;
    const bool allowance = std::exchange(host.session().VolumeAlarmRun().shown, false);
    const bool minutes = std::exchange(host.session().AlarmRun().shown, false) || !allowance;
    if (NothingLeftToShow(host)) {
        host.SaveWindowSettingsAndEnd();
        return;
    }
    if (SessionMessageWindow* message = host.session().ExistingMessage()) {
        message->HideAndReset();
    }
    WatchWindow* watch = ShownWatch(host);
    if (!minutes) {
        // The minutes alarm's signs stay as they are.
        if (watch != nullptr) {
            watch->ShowRingingSign(false);
        }
        return;
    }
    if (watch != nullptr) {
        watch->ShowArmedSign(false);
    }
    settings.AlarmEnabled = 0;
    CloseAlarmWindow(host);
    if (settings.TimesUpAction == 1) {
        CloseAfterTimesUp(host);
    }
}

void AcceptSnooze(SessionHost& host, const QString& minutesText) {
    host.session().AlarmRun().shown = false;
    SetSnoozeFromNow(host.session().AlarmRun(), SessionSeconds(host), minutesText);
    host.sessionWindows().settings.AlarmEnabled = 1;
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowRingingSign(false);
        watch->ShowArmedSign(true);
    }
}

void AcceptAllowanceShare(SessionHost& host, const QString& percentText) {
    VolumeAlarmState& alarm = host.session().VolumeAlarmRun();
    alarm.shown = false;
    SetVolumeAlarmShare(alarm, percentText);
    // The ringing sign stays while the minutes alarm's ringing is still up.
    if (WatchWindow* watch = ShownWatch(host);
        watch != nullptr && !host.session().AlarmRun().shown) {
        watch->ShowRingingSign(false);
    }
}

}  // namespace wendmark
