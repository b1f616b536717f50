// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/LiveDisplays.h"

#include "core/charges/ChargeEngine.h"
#include "core/charges/EventSounds.h"
#include "core/common/Messages.h"
#include "core/log/PeriodVolume.h"
#include "core/session/PeriodUse.h"
#include "core/session/SessionRoute.h"
#include "core/session/SessionRun.h"
#include "core/session/TickTexts.h"
#include "core/session/WatchPlacement.h"
#include "gui/session/Alarm.h"
#include "gui/session/MiniWatchForm.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/TrayIndicator.h"
#include "gui/session/WatchWindow.h"

namespace wendmark {
namespace {

ClockTextStyle WatchTextStyle(const SettingsRecord& settings, const QString& timeSeparator,
                              const MessageCatalogue& messages) {
    return ClockTextStyle{timeSeparator, settings.WatchSeconds != 0, messages[kMsgHoursWord]};
}

// Brings the end fields and the duration up to the clock; the live display
// uses the same duration as the session end, so it stays right across New
// Year.
qint32 SessionSecondsNow(SessionTimes& session, const Clock& clock, const LocaleFormats& formats) {
    FillEndFields(session, clock.Now(), formats);
    ComputeDuration(session);
    return session.durationSeconds;
}

RunningMeter& Meter(SessionHost& host) {
    return host.session().Meter([&host](const QString& text) { ShowRunningCharge(host, text); },
                                [&host] {
                                    // The coin rings with the watch only, as it always has.
                                    if (host.program.settings.ShowWatch != 0) {
                                        PlaySound(host.program.sounds,
                                                  host.program.settings.CoinSound,
                                                  host.program.programFolder);
                                    }
                                });
}

void ShowElapsedText(SessionHost& host, WatchWindow& watch) {
    watch.ShowElapsed(ElapsedText(
        host.session().Tick().elapsed,
        WatchTextStyle(host.program.settings, host.program.timeSeparator, host.program.messages)));
}

void ShowStopwatchText(SessionHost& host, WatchWindow& watch, qint32 sessionSeconds) {
    const ElapsedParts parts = SplitElapsed(sessionSeconds - host.session().Tick().stopwatchOrigin);
    watch.ShowStopwatch(StopwatchText(
        parts,
        WatchTextStyle(host.program.settings, host.program.timeSeparator, host.program.messages)));
}

// A place never stored (0,0) puts the watch in the bottom-right corner of
// the screen's free area, which then becomes its place. A place stored on a
// larger screen is brought back onto this one.
void PlaceWatch(SessionHost& host, WatchWindow& watch) {
    WindowSettings& windows = host.program.windows;
    QPoint place = TwipsPoint(windows.watchLeft, windows.watchTop);
    if (windows.watchLeft == 0 && windows.watchTop == 0) {
        place = BottomRightCorner(watch.size(), watch.ScreenAreaAt(place));
    }
    watch.PlaceInsideScreen(place);
}

// A watch opened while the session runs (the tray kept the meter going)
// takes up the time and the charge so far: the ticks show each again only
// once it changes.
void ShowStartingTexts(SessionHost& host, WatchWindow& watch) {
    const Program& program = host.program;
    const QString runningText = host.session().RunningText();
    if (NoRatesSet(program.settings)) {
        watch.ShowChargeNote(program.messages[kMsgNoRates]);
    } else if (!runningText.isEmpty()) {
        ShowRunningCharge(host, runningText);
    } else {
        watch.ShowCharge(QStringLiteral("0.00"), program.settings.CurrencyName);
    }
    watch.ShowElapsed(
        ElapsedText(host.session().Tick().elapsed,
                    WatchTextStyle(program.settings, program.timeSeparator, program.messages)));
}

// What the allowance's period has used, on the watch, and rung for at its
// share; empty without an allowance.
QString ShowPeriodUse(SessionHost& host, const std::optional<DataVolume>& volume) {
    const PeriodUse& period = host.session().Period();
    if (!period.Known()) {
        return {};
    }
    const quint64 used = period.UsedNow(volume);
    CheckVolumeAlarm(host, used);
    const QString text =
        AllowanceText(used, host.program.settings.AllowanceMegabytes, host.program.messages);
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowAllowance(text);
    }
    return text;
}

}  // namespace

WatchWindow* Watch(SessionHost& host) {
    return host.existingSession() != nullptr ? host.existingSession()->Watch() : nullptr;
}

void SessionTick(SessionHost& host) {
    Program& program = host.program;
    const qint32 sessionSeconds =
        SessionSecondsNow(program.session, program.clock, program.formats);
    const qint32 previousMinutes = host.session().Tick().elapsed.minutes;
    host.session().Tick().elapsed = SplitElapsed(sessionSeconds);
    CheckAlarm(host);
    const std::optional<DataVolume> volume = host.session().VolumeNow();
    const QString allowance = ShowPeriodUse(host, volume);
    WatchWindow* watch = Watch(host);
    const bool watchShown = program.settings.ShowWatch != 0 && watch != nullptr;
    TrayIndicator* tray = host.session().Tray();
    if (!watchShown && tray == nullptr) {
        return;
    }
    if (watchShown && (host.session().Tick().elapsed.minutes != previousMinutes ||
                       program.settings.WatchSeconds != 0 || watch->ElapsedShown().isEmpty())) {
        ShowElapsedText(host, *watch);
    }
    const QString charge =
        Meter(host).UpdateRunningCharge(program.settings, program.session, volume);
    if (tray != nullptr) {
        tray->ShowProgress(
            ElapsedText(host.session().Tick().elapsed,
                        WatchTextStyle(program.settings, program.timeSeparator, program.messages)),
            charge, volume);
        tray->ShowAllowance(allowance);
    }
    if (watchShown && host.session().Tick().stopwatchRunning) {
        ShowStopwatchText(host, *watch, sessionSeconds);
    }
}

void LoadWatchWindow(SessionHost& host) {
    if (Watch(host) != nullptr) {
        return;
    }
    WatchWindow& watch = host.session().LoadWatch();
    watch.move(TwipsToPixels(host.program.windows.watchLeft),
               TwipsToPixels(host.program.windows.watchTop));
}

void OpenWatchWindow(SessionHost& host) {
    LoadWatchWindow(host);
    WatchWindow& watch = *Watch(host);
    const Program& program = host.program;
    watch.SetTitleTexts(program.messages);
    watch.ShowArmedSign(false);
    watch.ShowRingingSign(false);
    if (!host.session().Tick().stopwatchRunning) {
        watch.SetFullHeight(false);
    }
    if (program.settings.AlarmEnabled != 0 && program.settings.AlarmMinutes != 0) {
        watch.ShowArmedSign(true);
    }
    PlaceWatch(host, watch);
    watch.ApplyOnTop(program.settings.WatchOnTop != 0);
    ShowStartingTexts(host, watch);
    if (program.windows.watchState == 1 && !watch.IsMini()) {
        watch.ToggleMiniWatch();
    }
    watch.show();
    watch.update();
}

void SetWatchShown(SessionHost& host, bool shown) {
    host.program.settings.ShowWatch = shown ? 1 : 0;
    WatchWindow* watch = Watch(host);
    if (!shown) {
        if (watch != nullptr) {
            watch->HideWithMiniWatch();
        }
        return;
    }
    if (watch == nullptr) {
        OpenWatchWindow(host);
        return;
    }
    // The tick did not write the elapsed field while the watch was away.
    watch->ClearElapsed();
    watch->ShowWithMiniWatch();
}

void BringWatchToFront(SessionHost& host) {
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowWithMiniWatch();
        watch->raise();
        watch->activateWindow();
    }
}

void ToggleMiniWatch(SessionHost& host) {
    if (WatchWindow* watch = Watch(host)) {
        watch->ToggleMiniWatch();
    }
}

void ToggleOnTop(SessionHost& host) {
    int& onTop = host.program.settings.WatchOnTop;
    onTop = onTop == 1 ? 0 : 1;
    if (WatchWindow* watch = Watch(host)) {
        watch->ApplyOnTop(onTop == 1);
    }
}

void ToggleWatchHeight(SessionHost& host) {
    WatchWindow* watch = Watch(host);
    if (watch == nullptr) {
        return;
    }
    if (watch->IsFullHeight()) {
        watch->SetFullHeight(false);
        StopStopwatch(host);
    } else {
        watch->SetFullHeight(true);
        StartStopwatch(host);
    }
}

void StartStopwatch(SessionHost& host) {
    host.session().Tick().stopwatchOrigin =
        SessionSecondsNow(host.program.session, host.program.clock, host.program.formats);
    host.session().Tick().stopwatchRunning = true;
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowStopwatchRunning(true);
        watch->ShowStopwatch(StopwatchStartText(WatchTextStyle(
            host.program.settings, host.program.timeSeparator, host.program.messages)));
    }
}

void StopStopwatch(SessionHost& host) {
    host.session().Tick().stopwatchRunning = false;
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowStopwatchRunning(false);
    }
}

void ShowRunningCharge(SessionHost& host, const QString& runningText) {
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowCharge(ChargeAmountText(runningText), host.program.settings.CurrencyName);
    }
}

}  // namespace wendmark
