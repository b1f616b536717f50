// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/SessionInstance.h"

#include "core/charges/ChargeEngine.h"
#include "gui/platform/SystemTray.h"
#include "gui/session/AlarmWindow.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"
#include "gui/session/TrayIndicator.h"
#include "gui/session/WatchWindow.h"

namespace wendmark {

SessionInstance::SessionInstance(SessionHost& host) : host_(host) {}

// The watch and the alarm window refer to the timer window's session, so
// they go first.
SessionInstance::~SessionInstance() {
    // The tray indicator was built with a reference to the timer window, so it goes after the
    // session's windows but before the timer window.
    StartAfresh();
    tray_.reset();
    timer_.reset();
}

void SessionInstance::StartAfresh() {
    alarmWindow_.reset();
    watch_.reset();
    message_.reset();
    // Dropping the meter and the volume makes the next tick build new ones, so the new session
    // does not carry on the old one's charge or byte count.
    meter_.reset();
    volume_.reset();
    tick_ = TickState{};
    alarm_ = AlarmState{};
    volumeAlarm_ = VolumeAlarmState{};
    period_ = PeriodUse{};
}

TimerWindow& SessionInstance::Timer() {
    if (!timer_) {
        timer_ = std::make_unique<TimerWindow>(host_);
        // The tray is tried once, together with making the timer window. If it is not available
        // then, Tray() stays null for this instance.
        if (host_.tray() != nullptr && host_.tray()->Available()) {
            tray_ = std::make_unique<TrayIndicator>(host_, *host_.tray(), *timer_);
        }
    }
    return *timer_;
}

SessionMessageWindow& SessionInstance::Message() {
    if (!message_) {
        message_ = std::make_unique<SessionMessageWindow>(host_);
    }
    return *message_;
}

AlarmWindow& SessionInstance::Alarm() {
    if (!alarmWindow_) {
        alarmWindow_ = std::make_unique<AlarmWindow>(host_);
    }
    return *alarmWindow_;
}

WatchWindow& SessionInstance::LoadWatch() {
    if (!watch_) {
        watch_ = std::make_unique<WatchWindow>(host_);
        // Cleared for a new watch only; asking again for an existing one must not lose the elapsed
        // time or stop the stopwatch.
        tick_ = TickState{};
    }
    return *watch_;
}

std::optional<DataVolume> SessionInstance::VolumeNow() {
    // The counter is made at the first reading and kept, so later readings in the session go to
    // the same one.
    if (!volume_) {
        volume_.emplace(host_.sessionRun());
    }
    return volume_->Now();
}

QString SessionInstance::RunningText() const {
    // ShowStartingTexts takes the empty text as a sign that there is no amount yet.
    return meter_ ? meter_->LastText() : QString();
}

RunningMeter& SessionInstance::Meter(std::function<void(const QString&)> showCharge,
                                     std::function<void()> playCoin) {
    // Once a meter exists, the callbacks passed in are ignored, so they must not hold anything
    // that may go before the meter does.
    if (!meter_) {
        meter_ = std::make_unique<RunningMeter>(std::move(showCharge), std::move(playCoin));
    }
    return *meter_;
}

}  // namespace wendmark
