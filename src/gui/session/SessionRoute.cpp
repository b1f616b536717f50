/*
 * Runs a session's start and its end as two passes joined by the log. StartSession fills the start
 * fields, raises the windows the settings ask for and gets the log-in line written, at once or
 * after the start message is confirmed. EndSession reads the start back from the log, computes
 * duration and charges, appends the end, and then shows the end message or finishes directly. The
 * end may run in another process than the start, so it relies on the log and not on memory.
 * CloseSessionInstance comes before it in that case, so that the log is complete.
 */
#include "session/SessionRoute.h"

#include <memory>

#include "charges/Alarm.h"
#include "charges/ChargeEngine.h"
#include "charges/EventSounds.h"
#include "common/Messages.h"
#include "log/LogFormat.h"
#include "log/SessionLog.h"
#include "session/LiveDisplays.h"
#include "session/SessionInstance.h"
#include "session/SessionMessageWindow.h"
#include "session/SessionReport.h"
#include "session/TimerMode.h"
#include "session/TimerWindow.h"
#include "session/TrayIndicator.h"
#include "session/WindowWait.h"
#include "startup/App.h"
#include "startup/WindowSettingsFile.h"

namespace wendmark {
namespace {

// Long enough for an instance to write its log-in line and go; short
// enough that a stuck one cannot hold the end of the session for long.
constexpr int kInstanceGoneTimeoutMs = 5000;

bool ShowsLiveDisplays(const SettingsRecord& settings) {
    return settings.ShowWatch != 0 || settings.AlarmEnabled != 0;
}
// A message needs seconds to count down: with StartMessage 1 and MessageSeconds 0 none is shown,
// and the log-in line is written straight away.
bool ShowsStartMessage(const SettingsRecord& settings) {
    return settings.StartMessage != 0 && settings.MessageSeconds != 0;
}
bool ShowsEndMessage(const SettingsRecord& settings) {
    return settings.EndMessage != 0 && settings.MessageSeconds != 0;
}
// What the desktop is told of a session the timer mode has recorded.
QString EndNotice(const MessageCatalogue& messages, qint32 durationSeconds, double total,
                  const QString& currency) {
    return messages[kMsgDuration] + QStringLiteral(" = ") +
           FormatDuration(messages, durationSeconds) + QLatin1Char('\n') + messages[kMsgTotal] +
           FormatAmount(total) + QLatin1Char(' ') + currency;
}

bool InTimerMode(const App& app) {
    return app.program.mode == RunMode::Timer;
}

SessionMessageWindow& MessageWindow(App& app) {
    return app.session().Message();
}

std::unique_ptr<SessionLog> OpenSessionLog(Program& program) {
    // The callback holds program by reference, so program has to outlive the log, also after the
    // log has moved to the message window.
    return std::make_unique<SessionLog>(program, [&program] { SaveWindowSettings(program); });
}

// The instance is found by its timer window while it records a session,
// also while only its start message is up, so that the end and a second
// start see it.
void ShowTimerWindow(App& app, bool tick) {
    TimerWindow& timer = app.session().Timer();
    timer.PrepareForSession();
    timer.SetTickRunning(tick);
    if (!timer.isVisible()) {
        timer.showMinimized();
    }
}

// Ends an unfinished session and appends the log-in line, or hands the log
// to the start message, which appends it once the start is confirmed.
bool RecordStart(App& app, bool startMessage) {
    Program& program = app.program;
    std::unique_ptr<SessionLog> log = OpenSessionLog(program);
    // Held until the function returns, so that preparing and appending happen under one lock. With
    // a start message the lock goes at the return, while the log lives on in the window.
    const std::unique_ptr<FolderLock> turn = log->LockForUpdate();
    if (log->PrepareSessionStart() != LogOutcome::Done) {
        return false;
    }
    if (startMessage) {
        MessageWindow(app).PrepareStart(std::move(log));
        return true;
    }
    return log->AppendLogInLine(program.session.startTimeText, program.session.startDateText) ==
           LogOutcome::Done;
}

}  // namespace

void StartSession(App& app) {
    Program& program = app.program;
    const SettingsRecord& settings = program.settings;
    const bool liveDisplays = ShowsLiveDisplays(settings);
    const bool startMessage = ShowsStartMessage(settings);

    app.session().StartAfresh();
    // Has to come before RecordStart, which writes the start texts filled in here.
    FillStartFields(program.session, program.clock->Now(), *program.formats);
    ArmAlarmAtStart(app);
    if (settings.ShowWatch != 0) {
        LoadWatchWindow(app);
    }
    if (liveDisplays || startMessage) {
        ShowTimerWindow(app, liveDisplays);
    }

    // A failed start ends the program with status 1 before any sound. The connect sound therefore
    // means that the start is written or waits in the message window.
    if (!RecordStart(app, startMessage)) {
        app.EndProgram(1);
        return;
    }

    PlaySound(program, settings.ConnectSound);
    if (liveDisplays || settings.StartMessage != 0) {
        MessageWindow(app).SetFixedTexts();
    }
    if (settings.ShowWatch != 0) {
        OpenWatchWindow(app);
    }
    if (startMessage) {
        MessageWindow(app).ShowWithCountdown();
    }
    // With nothing to show, the run ends here. A start message keeps it going until
    // AfterStartAccepted, and the timer mode stays for the end of the link.
    if (!liveDisplays && !startMessage && !InTimerMode(app)) {
        app.SaveWindowSettingsAndEnd();
    }
}

void EndSession(App& app) {
    Program& program = app.program;
    const SettingsRecord& settings = program.settings;
    SessionTimes& session = program.session;

    PlaySound(program, settings.DisconnectSound);
    // Read before the lock is asked for, so that waiting for the lock does not lengthen the
    // session.
    const QDateTime endMoment = program.clock->Now();
    std::unique_ptr<SessionLog> log = OpenSessionLog(program);
    const std::unique_ptr<FolderLock> turn = log->LockForUpdate();
    LogInStart start;
    // Without an open session in the log there is no start to charge from, so nothing is appended
    // and the status is 1.
    if (log->CheckOpenSession(&start) != LogOutcome::Done) {
        FinishSessionEnd(app, 1);
        return;
    }
    FillStartFromLogIn(session, start, *program.formats);
    FillEndFields(session, endMoment, *program.formats);
    // Needs both the start and the end fields; the hourly charge and the log entry below use the
    // seconds it yields.
    ComputeDuration(session);
    const double bandAmount = ComputeBandCharge(settings, session);
    const QString hourlyAmount = ComputeHourlyCharge(settings, session.durationSeconds);
    if (log->AppendSessionEnd(endMoment, session.durationSeconds, bandAmount, hourlyAmount) !=
        LogOutcome::Done) {
        FinishSessionEnd(app, 1);
        return;
    }
    // The session is over: nothing is left to count or to ring for.
    if (TimerWindow* timer = app.session().ExistingTimer()) {
        timer->SetTickRunning(false);
    }
    if (TrayIndicator* tray = app.session().Tray(); tray != nullptr && InTimerMode(app)) {
        tray->Notify(program.TimerWindowTitle(),
                     EndNotice(program.messages, session.durationSeconds,
                               TotalCharge(bandAmount, hourlyAmount), settings.CurrencyName));
    }
    // With an end message this function returns while the countdown still runs, and finishing is
    // left until the message closes.
    if (!ShowsEndMessage(settings)) {
        FinishSessionEnd(app);
        return;
    }
    SessionMessageWindow& window = MessageWindow(app);
    window.PrepareEnd(std::move(log), EndReport(program.messages, session, *program.formats,
                                                bandAmount, hourlyAmount, settings.CurrencyName));
    window.SetFixedTexts();
    window.ShowWithCountdown();
}

void CloseSessionInstance(App& app) {
    WindowLookup& windows = *app.program.windowLookup;
    if (!windows.AnotherInstanceRunning()) {
        return;
    }
    app.CloseTimerWindow();
    WaitForWindowGone(windows, app.program.TimerWindowTitle(), kInstanceGoneTimeoutMs);
}

// No message window means that no start is waiting, so there is nothing to do.
void AcceptPendingStart(App& app) {
    if (SessionMessageWindow* window = app.session().ExistingMessage()) {
        window->AcceptPendingStart();
    }
}

// Repeats the last test of StartSession for a run that waited on its start message: live displays
// or the timer mode keep the instance going.
void AfterStartAccepted(App& app) {
    if (!ShowsLiveDisplays(app.program.settings) && !InTimerMode(app)) {
        app.SaveWindowSettingsAndEnd();
    }
}

// The timer mode drops the status: after a failed end, too, it goes on to the next watch.
void FinishSessionEnd(App& app, int status) {
    if (!InTimerMode(app)) {
        app.EndProgram(status);
        return;
    }
    HandOverTimerMode(app);
}

}  // namespace wendmark
