// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/SessionRoute.h"

#include <memory>

#include "core/charges/AlarmLogic.h"
#include "core/charges/ChargeEngine.h"
#include "core/charges/EventSounds.h"
#include "core/common/WindowSettingsFile.h"
#include "core/log/SessionLog.h"
#include "core/platform/Console.h"
#include "core/platform/FolderLock.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/WindowWait.h"
#include "core/session/LinkVolume.h"
#include "core/session/SessionReport.h"
#include "core/session/SessionRun.h"
#include "core/session/SessionWindows.h"
#include "core/session/TimerMode.h"

namespace wendmark {
namespace {

// Long enough for an instance to write its log-in line and go; short
// enough that a stuck one cannot hold the end of the session for long.
constexpr int kInstanceGoneTimeoutMs = 5000;

bool InTimerMode(const SessionRun& run) {
    return run.program.mode == RunMode::Timer;
}

std::unique_ptr<SessionLog> OpenSessionLog(const SessionRun& run) {
    Program& program = run.program;
    // A new log's path is kept at once; the end of the run writes the window
    // settings again and tells a failure then.
    return std::make_unique<SessionLog>(LogContextOf(program), [&program] {
        static_cast<void>(SaveWindowSettings(program.windowFile()));
    });
}

ScriptLink ScriptLinkOf(const SessionRun& run) {
    const Program& program = run.program;
    return {program.commandLineLink, program.commandLineBytes, program.links, program.linkCounters};
}

void NoteUnshown(const MessageCatalogue& messages, int message) {
    WriteNote(messages[kMsgProgramName] + QStringLiteral(": ") + messages[message]);
}

// Without windows nothing is shown; what would have been is said instead.
SessionDisplays ShownAtStart(const SessionRun& run) {
    const SessionDisplays wanted = DisplaysOf(run.program.settings);
    if (run.sessionWindows() != nullptr) {
        return wanted;
    }
    if (wanted.liveDisplays) {
        NoteUnshown(run.program.messages, kMsgNoDisplayLiveDisplays);
    }
    if (wanted.startMessage) {
        NoteUnshown(run.program.messages, kMsgNoDisplayStartMessage);
    }
    return {};
}

bool ShowsEndMessage(const SessionRun& run) {
    const bool wanted = DisplaysOf(run.program.settings).endMessage;
    if (wanted && run.sessionWindows() == nullptr) {
        NoteUnshown(run.program.messages, kMsgNoDisplayEndMessage);
        return false;
    }
    return wanted;
}

// Ends an unfinished session and appends the log-in line, or hands the log
// to the start message, which appends it once the start is confirmed.
bool RecordStart(SessionRun& run, bool startMessage) {
    const Program& program = run.program;
    std::unique_ptr<SessionLog> log = OpenSessionLog(run);
    const std::shared_ptr<FolderLock> turn = log->LockForUpdate();
    if (!turn->held()) {
        // The start's moment goes with the message, since the log lacks it.
        static_cast<void>(log->ReportBusy(program.messages[kMsgLoggedIn] +
                                          program.session.startTimeText + program.messages[kMsgOn] +
                                          program.session.startDateText));
        return false;
    }
    if (log->PrepareSessionStart() != LogOutcome::Done) {
        return false;
    }
    if (startMessage) {
        run.sessionWindows()->PrepareStartMessage(std::move(log));
        return true;
    }
    return log->AppendLogInLine(program.session.startTimeText, program.session.startDateText) ==
           LogOutcome::Done;
}

// Reads the open session back, prices it and writes its end block, all in
// the log's turn; false when the log refused (the user has been told).
bool RecordEnd(SessionRun& run, SessionLog& log, const std::optional<DataVolume>& volume,
               double* bandAmount, QString* hourlyAmount, std::optional<double>* dataAmount) {
    Program& program = run.program;
    const SettingsRecord& settings = program.settings;
    SessionTimes& session = program.session;
    const QDateTime endMoment = program.clock.Now();
    const std::shared_ptr<FolderLock> turn = log.LockForUpdate();
    if (!turn->held()) {
        // The end's moment goes with the message, since the log lacks it.
        static_cast<void>(log.ReportBusy(
            program.messages[kMsgLoggedOff] + TimeText(endMoment.time(), program.formats) +
            program.messages[kMsgOn] + program.formats.LongDate(endMoment.date())));
        return false;
    }
    LogInStart start;
    if (log.CheckOpenSession(&start) != LogOutcome::Done) {
        return false;
    }
    FillEndFields(session, endMoment, program.formats);
    FillStartFromLogIn(session, start, program.formats, log.KeptStartMoment(start));
    ComputeDuration(session);
    *bandAmount = ComputeBandCharge(settings, session);
    *hourlyAmount = ComputeHourlyCharge(settings, session.durationSeconds);
    *dataAmount = ComputeDataCharge(settings, volume);
    if (log.AppendSessionEnd(endMoment, session.durationSeconds, *bandAmount, *hourlyAmount, volume,
                             *dataAmount) != LogOutcome::Done) {
        return false;
    }
    log.ForgetStartMoment();
    return true;
}

}  // namespace

SessionDisplays DisplaysOf(const SettingsRecord& settings) {
    SessionDisplays displays;
    // The allowance's alarm rings from the live displays' tick too.
    const bool allowanceAlarm =
        AllowanceBytes(settings.AllowanceMegabytes) != 0 && settings.AllowanceAlarmPercent > 0;
    displays.liveDisplays = settings.ShowWatch != 0 || settings.AlarmEnabled != 0 || allowanceAlarm;
    displays.startMessage = settings.StartMessage != 0 && settings.MessageSeconds != 0;
    displays.endMessage = settings.EndMessage != 0 && settings.MessageSeconds != 0;
    return displays;
}

std::optional<DataVolume> LiveVolume(SessionRun& run) {
    return InTimerMode(run) ? run.linkWatch().VolumeNow() : std::nullopt;
}

void StartSession(SessionRun& run) {
    Program& program = run.program;
    const SettingsRecord& settings = program.settings;
    SessionWindows* windows = run.sessionWindows();
    const SessionDisplays shown = ShownAtStart(run);

    FillStartFields(program.session, program.clock.Now(), program.formats);
    if (!InTimerMode(run)) {
        NoteLinkAtStart(ScriptLinkOf(run));
    }
    if (windows != nullptr) {
        windows->PrepareSessionStart();
        // The instance is found by its timer window while it records a
        // session, also while only its start message is up, so that the
        // end and a second start see it.
        if (shown.liveDisplays || shown.startMessage) {
            windows->ShowTimerWindow(shown.liveDisplays);
        }
    }

    if (!RecordStart(run, shown.startMessage)) {
        run.EndProgram(1);
        return;
    }

    PlaySound(program.sounds, settings.ConnectSound, program.programFolder);
    if (windows != nullptr) {
        windows->ShowStartWindows(shown.startMessage);
    }
    if (!shown.liveDisplays && !shown.startMessage && !InTimerMode(run)) {
        run.SaveWindowSettingsAndEnd();
    }
}

void EndSession(SessionRun& run) {
    Program& program = run.program;
    const SettingsRecord& settings = program.settings;
    SessionTimes& session = program.session;

    std::unique_ptr<SessionLog> log = OpenSessionLog(run);
    double bandAmount = 0;
    QString hourlyAmount;
    std::optional<double> dataAmount;
    const std::optional<DataVolume> volume =
        InTimerMode(run) ? LiveVolume(run) : LinkVolumeAtEnd(ScriptLinkOf(run));
    if (!RecordEnd(run, *log, volume, &bandAmount, &hourlyAmount, &dataAmount)) {
        FinishSessionEnd(run, 1);
        return;
    }
    SessionWindows* windows = run.sessionWindows();
    if (windows != nullptr) {
        windows->StopTick();
        windows->SessionEnded(session.durationSeconds,
                              TotalCharge(bandAmount, hourlyAmount, dataAmount.value_or(0.0)));
    }
    // The end block is safe before the sound: a shutdown that ends this
    // process while the sound plays loses nothing.
    PlaySound(program.sounds, settings.DisconnectSound, program.programFolder);
    if (!ShowsEndMessage(run)) {
        FinishSessionEnd(run);
        return;
    }
    windows->ShowEndMessage(std::move(log),
                            EndReport(program.messages, session, program.formats, bandAmount,
                                      hourlyAmount, settings.CurrencyName, volume, dataAmount));
}

void CloseSessionInstance(SessionRun& run) {
    WindowLookup& windows = run.program.windowLookup;
    if (!windows.AnotherInstanceRunning()) {
        return;
    }
    run.CloseTimerWindow();
    // A stuck instance may not hold the end of the session: the end goes on.
    static_cast<void>(
        WaitForWindowGone(windows, run.program.TimerWindowTitle(), kInstanceGoneTimeoutMs));
}

void AcceptPendingStart(SessionRun& run) {
    if (SessionWindows* windows = run.sessionWindows()) {
        windows->AcceptPendingStart();
    }
}

void AfterStartAccepted(SessionRun& run) {
    if (!DisplaysOf(run.program.settings).liveDisplays && !InTimerMode(run)) {
        run.SaveWindowSettingsAndEnd();
    }
}

void FinishSessionEnd(SessionRun& run, int status) {
    if (!InTimerMode(run)) {
        run.EndProgram(status);
        return;
    }
    HandOverTimerMode(run);
}

}  // namespace wendmark
