// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/LiveDisplays.h"

#include "core/charges/ChargeEngine.h"
#include "core/charges/EventSounds.h"
#include "core/common/Messages.h"
#include "core/session/TickTexts.h"
#include "core/session/WatchPlacement.h"
#include "gui/charges/Alarm.h"
#include "gui/session/MiniWatchForm.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/TrayIndicator.h"
#include "gui/session/WatchWindow.h"
#include "gui/startup/App.h"

namespace wendmark {
namespace {

ClockTextStyle WatchTextStyle(const Program& program) {
    return ClockTextStyle{program.timeSeparator, program.settings.WatchSeconds != 0,
                          program.messages[kMsgHoursWord]};
}

// Brings the end fields and the duration up to the clock; the live display
// uses the same duration as the session end, so it stays right across New
// Year.
qint32 SessionSecondsNow(Program& program) {
    FillEndFields(program.session, program.clock.Now(), program.formats);
    ComputeDuration(program.session);
    return program.session.durationSeconds;
}

RunningMeter& Meter(App& app) {
    return app.session().Meter([&app](const QString& text) { ShowRunningCharge(app, text); },
                               [&app] {
                                   // The coin rings with the watch only, as it always has.
                                   if (app.program.settings.ShowWatch != 0) {
                                       PlaySound(app.program, app.program.settings.CoinSound);
                                   }
                               });
}

void ShowElapsedText(App& app, WatchWindow& watch) {
    watch.ShowElapsed(ElapsedText(app.session().Tick().elapsed, WatchTextStyle(app.program)));
}

void ShowStopwatchText(App& app, WatchWindow& watch, qint32 sessionSeconds) {
    const ElapsedParts parts = SplitElapsed(sessionSeconds - app.session().Tick().stopwatchOrigin);
    watch.ShowStopwatch(StopwatchText(parts, WatchTextStyle(app.program)));
}

// A place never stored (0,0) puts the watch in the bottom-right corner of
// the screen's free area, which then becomes its place. A place stored on a
// larger screen is brought back onto this one.
void PlaceWatch(App& app, WatchWindow& watch) {
    WindowSettings& windows = app.program.windows;
    QPoint place = TwipsPoint(windows.watchLeft, windows.watchTop);
    if (windows.watchLeft == 0 && windows.watchTop == 0) {
        place = BottomRightCorner(watch.size(), watch.ScreenAreaAt(place));
    }
    watch.PlaceInsideScreen(place);
}

void ShowStartingTexts(App& app, WatchWindow& watch) {
    const Program& program = app.program;
    if (NoRatesSet(program.settings)) {
        watch.ShowChargeNote(program.messages[kMsgNoRates]);
    } else {
        watch.ShowCharge(QStringLiteral("0.00"), program.settings.CurrencyName);
    }
    watch.ShowElapsed(ElapsedText({}, WatchTextStyle(program)));
}

}  // namespace

WatchWindow* Watch(App& app) {
    return app.existingSession() != nullptr ? app.existingSession()->Watch() : nullptr;
}

void SessionTick(App& app) {
    Program& program = app.program;
    const qint32 sessionSeconds = SessionSecondsNow(program);
    const qint32 previousMinutes = app.session().Tick().elapsed.minutes;
    app.session().Tick().elapsed = SplitElapsed(sessionSeconds);
    CheckAlarm(app);
    WatchWindow* watch = Watch(app);
    const bool watchShown = program.settings.ShowWatch != 0 && watch != nullptr;
    TrayIndicator* tray = app.session().Tray();
    if (!watchShown && tray == nullptr) {
        return;
    }
    if (watchShown && (app.session().Tick().elapsed.minutes != previousMinutes ||
                       program.settings.WatchSeconds != 0 || watch->ElapsedShown().isEmpty())) {
        ShowElapsedText(app, *watch);
    }
    const QString charge = Meter(app).UpdateRunningCharge(program.settings, program.session);
    if (tray != nullptr) {
        tray->ShowProgress(ElapsedText(app.session().Tick().elapsed, WatchTextStyle(program)),
                           charge);
    }
    if (watchShown && app.session().Tick().stopwatchRunning) {
        ShowStopwatchText(app, *watch, sessionSeconds);
    }
}

void LoadWatchWindow(App& app) {
    if (Watch(app) != nullptr) {
        return;
    }
    WatchWindow& watch = app.session().LoadWatch();
    watch.move(TwipsToPixels(app.program.windows.watchLeft),
               TwipsToPixels(app.program.windows.watchTop));
}

void OpenWatchWindow(App& app) {
    LoadWatchWindow(app);
    WatchWindow& watch = *Watch(app);
    const Program& program = app.program;
    watch.SetTitleTexts(program.messages);
    watch.ShowArmedSign(false);
    watch.ShowRingingSign(false);
    if (!app.session().Tick().stopwatchRunning) {
        watch.SetFullHeight(false);
    }
    if (program.settings.AlarmEnabled != 0 && program.settings.AlarmMinutes != 0) {
        watch.ShowArmedSign(true);
    }
    PlaceWatch(app, watch);
    watch.ApplyOnTop(program.settings.WatchOnTop != 0);
    ShowStartingTexts(app, watch);
    if (program.windows.watchState == 1 && !watch.IsMini()) {
        watch.ToggleMiniWatch();
    }
    watch.show();
    watch.update();
}

void SetWatchShown(App& app, bool shown) {
    app.program.settings.ShowWatch = shown ? 1 : 0;
    WatchWindow* watch = Watch(app);
    if (!shown) {
        if (watch != nullptr) {
            watch->HideWithMiniWatch();
        }
        return;
    }
    if (watch == nullptr) {
        OpenWatchWindow(app);
        return;
    }
    // The tick did not write the elapsed field while the watch was away.
    watch->ClearElapsed();
    watch->ShowWithMiniWatch();
}

void BringWatchToFront(App& app) {
    if (WatchWindow* watch = Watch(app)) {
        watch->ShowWithMiniWatch();
        watch->raise();
        watch->activateWindow();
    }
}

void ToggleMiniWatch(App& app) {
    if (WatchWindow* watch = Watch(app)) {
        watch->ToggleMiniWatch();
    }
}

void ToggleOnTop(App& app) {
    int& onTop = app.program.settings.WatchOnTop;
    onTop = onTop == 1 ? 0 : 1;
    if (WatchWindow* watch = Watch(app)) {
        watch->ApplyOnTop(onTop == 1);
    }
}

void ToggleWatchHeight(App& app) {
    WatchWindow* watch = Watch(app);
    if (watch == nullptr) {
        return;
    }
    if (watch->IsFullHeight()) {
        watch->SetFullHeight(false);
        StopStopwatch(app);
    } else {
        watch->SetFullHeight(true);
        StartStopwatch(app);
    }
}

void StartStopwatch(App& app) {
    app.session().Tick().stopwatchOrigin = SessionSecondsNow(app.program);
    app.session().Tick().stopwatchRunning = true;
    if (WatchWindow* watch = Watch(app)) {
        watch->ShowStopwatchRunning(true);
        watch->ShowStopwatch(StopwatchStartText(WatchTextStyle(app.program)));
    }
}

void StopStopwatch(App& app) {
    app.session().Tick().stopwatchRunning = false;
    if (WatchWindow* watch = Watch(app)) {
        watch->ShowStopwatchRunning(false);
    }
}

void ShowRunningCharge(App& app, const QString& runningText) {
    if (WatchWindow* watch = Watch(app)) {
        watch->ShowCharge(ChargeAmountText(runningText), app.program.settings.CurrencyName);
    }
}

}  // namespace wendmark
