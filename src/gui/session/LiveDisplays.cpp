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

ClockTextStyle WatchTextStyle(const SessionWindowContext& context) {
    return ClockTextStyle{context.timeSeparator, context.settings.WatchSeconds != 0,
                          context.messages[kMsgHoursWord]};
}

// Brings the end fields and the duration up to the clock; the live display
// uses the same duration as the session end, so it stays right across New
// Year.
qint32 SessionSecondsNow(SessionTimes& session, const Clock& clock, const LocaleFormats& formats) {
    // The session record is changed in place, and the end fields come first because the duration
    // is worked out from them.
    FillEndFields(session, clock.Now(), formats);
    ComputeDuration(session);
    return session.durationSeconds;
}

// The two callbacks count only on the call that makes the meter; SessionInstance::Meter drops them
// afterwards. They therefore capture just the host, and fetch the watch and the settings anew each
// time they run, so a watch opened or a setting changed later is still picked up.
RunningMeter& Meter(SessionHost& host) {
    return host.session().Meter([&host](const QString& text) { ShowRunningCharge(host, text); },
                                [&host] {
                                    // The coin rings with the watch only, as it always has.
                                    const SessionWindowContext context = host.sessionWindows();
                                    if (context.settings.ShowWatch != 0) {
                                        PlaySound(context.sounds, context.settings.CoinSound,
                                                  context.programFolder);
                                    }
                                });
}

void ShowElapsedText(SessionHost& host, WatchWindow& watch) {
    watch.ShowElapsed(
        ElapsedText(host.session().Tick().elapsed, WatchTextStyle(host.sessionWindows())));
}

void ShowStopwatchText(SessionHost& host, WatchWindow& watch, qint32 sessionSeconds) {
    // The stopwatch has no clock of its own: it is the session's duration less the duration at its
    // start. With an origin of 100 and a session of 165 seconds, 65 seconds are split and shown.
    const ElapsedParts parts = SplitElapsed(sessionSeconds - host.session().Tick().stopwatchOrigin);
    watch.ShowStopwatch(StopwatchText(parts, WatchTextStyle(host.sessionWindows())));
}

// A place never stored (0,0) puts the watch in the bottom-right corner of
// the screen's free area, which then becomes its place. A place stored on a
// larger screen is brought back onto this one.
void PlaceWatch(SessionHost& host, WatchWindow& watch) {
    WindowSettings& windows = host.sessionWindows().windows;
    QPoint place = TwipsPoint(windows.watchLeft, windows.watchTop);
    // Both values must be 0 to count as never stored; a watch left at the screen's left edge with
    // a top of 300 keeps its place.
    if (windows.watchLeft == 0 && windows.watchTop == 0) {
        place = BottomRightCorner(watch.size(), watch.ScreenAreaAt(place));
    }
    watch.PlaceInsideScreen(place);
}

// A watch opened while the session runs (the tray kept the meter going)
// takes up the time and the charge so far: the ticks show each again only
// once it changes.
void ShowStartingTexts(SessionHost& host, WatchWindow& watch) {
    const SessionWindowContext context = host.sessionWindows();
    const QString runningText = host.session().RunningText();
    // The note about missing rates wins over any amount. Next comes the meter's last text, and
    // 0.00 stands in until the meter has one.
    if (NoRatesSet(context.settings)) {
        watch.ShowChargeNote(context.messages[kMsgNoRates]);
    } else if (!runningText.isEmpty()) {
        ShowRunningCharge(host, runningText);
    } else {
        watch.ShowCharge(QStringLiteral("0.00"), context.settings.CurrencyName);
    }
    watch.ShowElapsed(ElapsedText(host.session().Tick().elapsed, WatchTextStyle(context)));
}

// What the allowance's period has used, on the watch, and rung for at its
// share; empty without an allowance.
QString ShowPeriodUse(SessionHost& host, const std::optional<DataVolume>& volume) {
    const PeriodUse& period = host.session().Period();
    if (!period.Known()) {
        return {};
    }
    const quint64 used = period.UsedNow(volume);
    const SessionWindowContext context = host.sessionWindows();
    // The alarm is checked before the watch is looked for, so it works without a watch. The text
    // is returned as well, for the tray to show.
    CheckVolumeAlarm(host, used);
    const QString text = AllowanceText(used, context.settings.AllowanceMegabytes, context.messages);
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowAllowance(text);
    }
    return text;
}

}  // namespace

// Asks for the existing instance, so that looking for a watch does not create a session instance.
WatchWindow* Watch(SessionHost& host) {
    return host.existingSession() != nullptr ? host.existingSession()->Watch() : nullptr;
}

// Each tick first brings the session's duration up to the clock, then checks both alarms, and only
// then turns to what is on display. The duration and the volume are read once and handed on, so
// the watch, the stopwatch, the meter and the tray all show the same moment.
void SessionTick(SessionHost& host) {
    const SessionWindowContext context = host.sessionWindows();
    const qint32 sessionSeconds =
        SessionSecondsNow(context.session, context.clock, context.formats);
    // Must be read before the next line overwrites the elapsed time; the test further down
    // compares the two to see whether the minute has changed.
    const qint32 previousMinutes = host.session().Tick().elapsed.minutes;
    host.session().Tick().elapsed = SplitElapsed(sessionSeconds);
    // Both this check and the one inside ShowPeriodUse stand before the early return, so the
    // alarms keep running with the watch hidden and no tray.
    CheckAlarm(host);
    const std::optional<DataVolume> volume = host.session().VolumeNow();
    const QString allowance = ShowPeriodUse(host, volume);
    WatchWindow* watch = Watch(host);
    const bool watchShown = context.settings.ShowWatch != 0 && watch != nullptr;
    TrayIndicator* tray = host.session().Tray();
    // With neither a watch nor a tray to show it, the charge is not worked out on this tick.
    if (!watchShown && tray == nullptr) {
        return;
    }
    // With seconds switched off the text is rewritten when the minute differs from the last
    // tick's. The test for an empty field covers a watch shown again in mid-minute, whose field
    // SetWatchShown has cleared; it would otherwise stay blank until the next minute.
    if (watchShown && (host.session().Tick().elapsed.minutes != previousMinutes ||
                       context.settings.WatchSeconds != 0 || watch->ElapsedShown().isEmpty())) {
        ShowElapsedText(host, *watch);
    }
    // The meter was given ShowRunningCharge to write to the watch, so the returned text is needed
    // here for the tray alone.
    const QString charge =
        Meter(host).UpdateRunningCharge(context.settings, context.session, volume);
    if (tray != nullptr) {
        tray->ShowProgress(ElapsedText(host.session().Tick().elapsed, WatchTextStyle(context)),
                           charge, volume);
        tray->ShowAllowance(allowance);
    }
    if (watchShown && host.session().Tick().stopwatchRunning) {
        ShowStopwatchText(host, *watch, sessionSeconds);
    }
}

// An existing watch is left where it stands. A new one goes to the stored place unchecked, which
// does no harm while it is hidden: PlaceWatch settles the final place before OpenWatchWindow shows
// it.
void LoadWatchWindow(SessionHost& host) {
    if (Watch(host) != nullptr) {
        return;
    }
    WatchWindow& watch = host.session().LoadWatch();
    const WindowSettings& windows = host.sessionWindows().windows;
    watch.move(TwipsToPixels(windows.watchLeft), TwipsToPixels(windows.watchTop));
}

void OpenWatchWindow(SessionHost& host) {
    LoadWatchWindow(host);
    // LoadWatchWindow has made a watch if there was none, so the pointer is not null here.
    WatchWindow& watch = *Watch(host);
    const SessionWindowContext context = host.sessionWindows();
    watch.SetTitleTexts(context.messages);
    watch.ShowArmedSign(false);
    watch.ShowRingingSign(false);
    // A running stopwatch keeps its full height; otherwise the watch opens compact.
    if (!host.session().Tick().stopwatchRunning) {
        watch.SetFullHeight(false);
    }
    // The sign needs both the switch and an interval: an enabled alarm of 0 minutes is not shown
    // as armed.
    if (context.settings.AlarmEnabled != 0 && context.settings.AlarmMinutes != 0) {
        watch.ShowArmedSign(true);
    }
    // Comes after the height is settled, because the bottom-right corner is worked out from the
    // watch's size.
    PlaceWatch(host, watch);
    watch.ApplyOnTop(context.settings.WatchOnTop != 0);
    ShowStartingTexts(host, watch);
    // A stored state of 1 means the mini form. The call toggles, so without the second test a
    // watch already mini would be turned back to full.
    if (context.windows.watchState == 1 && !watch.IsMini()) {
        watch.ToggleMiniWatch();
    }
    watch.show();
    watch.update();
}

void SetWatchShown(SessionHost& host, bool shown) {
    // Set before anything else, as SessionTick reads this setting to decide whether the watch is
    // written to.
    host.sessionWindows().settings.ShowWatch = shown ? 1 : 0;
    WatchWindow* watch = Watch(host);
    if (!shown) {
        if (watch != nullptr) {
            // The window is hidden but kept, and the tick state with it, so a running stopwatch
            // goes on counting from the same origin.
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
    // A reference into the settings, so the change outlasts this call and a watch opened later
    // takes it up in OpenWatchWindow.
    int& onTop = host.sessionWindows().settings.WatchOnTop;
    onTop = onTop == 1 ? 0 : 1;
    if (WatchWindow* watch = Watch(host)) {
        watch->ApplyOnTop(onTop == 1);
    }
}

// Height and stopwatch change together: full height starts the stopwatch from zero, compact height
// stops it. Without a watch neither is touched.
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
    const SessionWindowContext context = host.sessionWindows();
    // The duration is worked out afresh instead of taken from the last tick, which may be up to a
    // second old.
    host.session().Tick().stopwatchOrigin =
        SessionSecondsNow(context.session, context.clock, context.formats);
    host.session().Tick().stopwatchRunning = true;
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowStopwatchRunning(true);
        // Shows the starting text at once; the next one comes with the following tick.
        watch->ShowStopwatch(StopwatchStartText(WatchTextStyle(context)));
    }
}

void StopStopwatch(SessionHost& host) {
    // The origin can stay as it is, because StartStopwatch sets a new one.
    host.session().Tick().stopwatchRunning = false;
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowStopwatchRunning(false);
    }
}

void ShowRunningCharge(SessionHost& host, const QString& runningText) {
    // Without a watch the text is dropped here, but the meter keeps it as its last text, and
    // ShowStartingTexts fetches it when a watch opens.
    if (WatchWindow* watch = Watch(host)) {
        watch->ShowCharge(ChargeAmountText(runningText),
                          host.sessionWindows().settings.CurrencyName);
    }
}

}  // namespace wendmark
