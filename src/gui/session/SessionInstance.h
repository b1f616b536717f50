// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "core/charges/AlarmLogic.h"
#include "core/common/DataVolume.h"
#include "core/session/LinkVolume.h"
#include "core/session/PeriodUse.h"
#include "core/session/TickTexts.h"

namespace wendmark {

class AlarmWindow;
class SessionHost;
class RunningMeter;
class SessionMessageWindow;
class TimerWindow;
class TrayIndicator;
class WatchWindow;

// The windows and the live state of a process that records a session: the
// timer window, the session message window, the watch, the alarm window,
// the running meter, the tick and the alarm. It owns them for the whole run;
// everything else asks it for them.
class SessionInstance {
  public:
    explicit SessionInstance(SessionHost& host);
    ~SessionInstance();
    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    // A new session on the link: what the last one showed and counted goes,
    // the timer window stays.
    void StartAfresh();

    // Each window is made when first asked for; the Existing... forms give
    // nullptr until then.
    TimerWindow& Timer();
    TimerWindow* ExistingTimer() const { return timer_.get(); }
    // The timer window's place in the notification area, where there is one.
    TrayIndicator* Tray() const { return tray_.get(); }
    SessionMessageWindow& Message();
    SessionMessageWindow* ExistingMessage() const { return message_.get(); }
    AlarmWindow& Alarm();
    AlarmWindow* ExistingAlarm() const { return alarmWindow_.get(); }

    // The watch, made hidden when first asked for, with the tick state
    // cleared then.
    WatchWindow& LoadWatch();
    WatchWindow* Watch() const { return watch_.get(); }

    // The running meter, made by the first tick with what it shows and
    // rings.
    RunningMeter& Meter(std::function<void(const QString&)> showCharge,
                        std::function<void()> playCoin);
    // The meter's last running text; empty before its first tick.
    QString RunningText() const;
    // The bytes the session's link has moved so far, read afresh: one
    // reading a tick serves the meter, the allowance and the tray.
    std::optional<DataVolume> VolumeNow();

    TickState& Tick() { return tick_; }
    AlarmState& AlarmRun() { return alarm_; }
    VolumeAlarmState& VolumeAlarmRun() { return volumeAlarm_; }
    // The allowance's period as this session counts it.
    PeriodUse& Period() { return period_; }

  private:
    SessionHost& host_;
    std::unique_ptr<TimerWindow> timer_;
    std::unique_ptr<TrayIndicator> tray_;
    std::unique_ptr<SessionMessageWindow> message_;
    std::unique_ptr<WatchWindow> watch_;
    std::unique_ptr<AlarmWindow> alarmWindow_;
    std::unique_ptr<RunningMeter> meter_;
    std::optional<RunningVolume> volume_;
    TickState tick_;
    AlarmState alarm_;
    VolumeAlarmState volumeAlarm_;
    PeriodUse period_;
};

}  // namespace wendmark
