// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/charges/Alarm.h"

#include "core/common/Messages.h"

#include "core/charges/AlarmLogic.h"
#include "core/charges/EventSounds.h"
#include "gui/charges/AlarmWindow.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"
#include "gui/session/TrayIndicator.h"
#include "gui/session/WatchWindow.h"
#include "gui/startup/App.h"

namespace wendmark {
namespace {

AlarmWindow* ExistingAlarmWindow(App& app) {
    // Null when there is no session or the session has no alarm window, so each caller tests the
    // result. The paths that must have the window use TheAlarmWindow, which gives a reference.
    return app.existingSession() != nullptr ? app.existingSession()->ExistingAlarm() : nullptr;
}

AlarmWindow& TheAlarmWindow(App& app) {
    return app.session().Alarm();
}

bool AlarmWindowShown(App& app) {
    const AlarmWindow* window = ExistingAlarmWindow(app);
    return window != nullptr && window->isVisible();
}

// The watch's signs are only touched while the watch is meant to be seen.
WatchWindow* ShownWatch(App& app) {
    return app.program.settings.ShowWatch != 0 ? Watch(app) : nullptr;
}

qint32 SessionSeconds(const App& app) {
    return app.program.session.durationSeconds;
}

// In the timer mode the timer window is the watch on the link: closing it
// would lose the session's end and every session after it. There only the
// session's windows go (the message and the alarm window are closed
// already), and the end is recorded when the link goes.
bool TimerWindowWatchesTheLink(const App& app) {
    return app.program.mode == RunMode::Timer;
}

void CloseAfterTimesUp(App& app) {
    // Outside the timer mode the timer window itself is told to close; in the timer mode it only
    // hides its watch and keeps running.
    if (!TimerWindowWatchesTheLink(app)) {
        app.CloseTimerWindow();
        return;
    }
    if (TimerWindow* timer = app.session().ExistingTimer()) {
        timer->HideWatch();
    }
}

}  // namespace

void ArmAlarmAtStart(App& app) {
    ArmAlarm(app.session().AlarmRun(), app.program.settings);
    // The timer mode can see several sessions in one run, so the minute count of an earlier one
    // must not carry over into this one.
    app.session().AlarmRun().checkedMinutes = 0;
}

void CheckAlarm(App& app) {
    // The minute test comes first, so it is made on every call, even while the alarm is off.
    if (!MinuteCountChanged(app.session().AlarmRun(), SessionSeconds(app)) ||
        app.program.settings.AlarmEnabled == 0) {
        return;
    }
    // Firing comes before the refresh below, so a window that is open is refreshed after the alarm
    // has gone off.
    if (AlarmDue(app.session().AlarmRun(), SessionSeconds(app))) {
        FireAlarm(app);
    }
    if (AlarmWindowShown(app)) {
        ShowAlarmInfo(app);
    }
}

void FireAlarm(App& app) {
    PlaySound(app.program, app.program.settings.TimesUpSound);
    WatchWindow* watch = ShownWatch(app);
    if (watch != nullptr) {
        watch->ShowRingingSign(true);
    }
    // With the watch away, the desktop tells of the alarm too.
    TrayIndicator* tray = app.session().Tray();
    // Notifies when the watch is switched off in the settings, and also when it is switched on but
    // not visible at the moment.
    if (tray != nullptr && (watch == nullptr || !watch->isVisible())) {
        tray->Notify(app.program.messages[kMsgAlarm], app.program.settings.AlarmText);
    }
    if (SessionMessageWindow* message = app.session().ExistingMessage()) {
        message->ShowAlarm();
    }
    // Only a window that already exists gets the text; firing does not open the alarm window.
    if (AlarmWindow* window = ExistingAlarmWindow(app)) {
        window->SetAccountText(AlarmReachedText(app.program.messages));
    }
}

void PlaceAlarmWindow(App& app) {
    AlarmWindow* window = ExistingAlarmWindow(app);
    WatchWindow* watch = Watch(app);
    // A hidden alarm window is not moved, which is why ShowAlarmInfo calls show() before it comes
    // here.
    if (window != nullptr && watch != nullptr && window->isVisible()) {
        window->PlaceBeside(watch->frameGeometry());
    }
}

void ShowAlarmInfo(App& app) {
    AlarmWindow& window = TheAlarmWindow(app);
    window.ShowAccount(
        AlarmInfoText(app.session().AlarmRun(), SessionSeconds(app), app.program.messages));
    // Placed once shown, when the size of its frame is known.
    window.show();
    PlaceAlarmWindow(app);
}

void ToggleAlarmWindow(App& app, AlarmSign sign) {
    // A second double click does more than hide the window: AlarmOff also disables the alarm, so
    // CheckAlarm will not fire it.
    if (AlarmWindowShown(app)) {
        AlarmOff(app);
        return;
    }
    ShowAlarmInfo(app);
    // This has to follow ShowAlarmInfo, which fills in the ordinary account; the other way round,
    // that account would replace the text set here.
    if (sign == AlarmSign::Ringing) {
        TheAlarmWindow(app).SetAccountText(AlarmReachedText(app.program.messages));
    }
}

void AlarmOff(App& app) {
    // CheckAlarm reads this same record, so the alarm is off from its next call.
    app.program.settings.AlarmEnabled = 0;
    if (WatchWindow* watch = ShownWatch(app)) {
        watch->ShowArmedSign(false);
    }
    if (AlarmWindow* window = ExistingAlarmWindow(app)) {
        window->hide();
    }
}

void BeginIntervalEdit(App& app) {
    TheAlarmWindow(app).BeginIntervalEdit(IntervalEntryText(app.session().AlarmRun()));
}

void AcceptInterval(App& app) {
    // The entry is read before CloseAlarmWindow below puts the window back to its account. The
    // interval counts from the seconds elapsed now, not from the session's start.
    SetIntervalFromNow(app.session().AlarmRun(), SessionSeconds(app),
                       TheAlarmWindow(app).EnteredMinutes());
    if (WatchWindow* watch = Watch(app)) {
        watch->ShowRingingSign(false);
        watch->ShowArmedSign(true);
    }
    // Taking an interval also switches on an alarm that was off; otherwise CheckAlarm would return
    // before it looked at the new interval.
    app.program.settings.AlarmEnabled = 1;
    CloseAlarmWindow(app);
}

void CloseAlarmWindow(App& app) {
    if (AlarmWindow* window = ExistingAlarmWindow(app)) {
        window->hide();
        // The window is hidden but kept, so its account is emptied for the next time ShowAlarmInfo
        // fills it.
        window->ShowAccount(QString());
    }
}

void CloseTimesUp(App& app) {
    const SettingsRecord& settings = app.program.settings;
    // With no watch and no alarm armed, the run has nothing more to show and ends here. With
    // ShowWatch 0 and AlarmEnabled 0, a session start ends, while the timer mode goes on to the
    // steps below.
    if (settings.ShowWatch == 0 && settings.AlarmEnabled == 0 && !TimerWindowWatchesTheLink(app)) {
        app.SaveWindowSettingsAndEnd();
        return;
    }
    if (SessionMessageWindow* message = app.session().ExistingMessage()) {
        message->HideAndReset();
    }
    if (WatchWindow* watch = ShownWatch(app)) {
        watch->ShowArmedSign(false);
    }
    // `settings` refers to this same record, so the test of AlarmEnabled above must come before
    // this line.
    app.program.settings.AlarmEnabled = 0;
    CloseAlarmWindow(app);
    // Any value other than 1 leaves the timer window alone: the session goes on with its alarm
    // disarmed.
    if (settings.TimesUpAction == 1) {
        CloseAfterTimesUp(app);
    }
}

void AcceptSnooze(App& app, const QString& minutesText) {
    // Works like AcceptInterval, but the minutes come from the caller and the alarm window is left
    // as it is.
    SetSnoozeFromNow(app.session().AlarmRun(), SessionSeconds(app), minutesText);
    app.program.settings.AlarmEnabled = 1;
    if (WatchWindow* watch = Watch(app)) {
        watch->ShowRingingSign(false);
        watch->ShowArmedSign(true);
    }
}

}  // namespace wendmark
