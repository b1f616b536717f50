// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// A session on the simulated link of a state file, watched by the timer
// mode, with a clock that runs a minute a second.
class AlarmE2e : public SimulatedLinkRun {
  protected:
    void SetUp() override {
        UseSimulatedLink("up");
        Configure([this](SettingsRecord& settings) {
            settings.DialerType = Message(264);
            settings.ShowWatch = 1;
            settings.AlarmEnabled = 1;
            settings.AlarmMinutes = 2;
            settings.AlarmText = QStringLiteral("Two minutes on line");
            settings.MessageSeconds = 50;
        });
    }

    // Once the session has ended the timer mode hands over to a fresh
    // process, which closes this one and waits for the next link. Under
    // faketime the started process ends only with the last of them, so
    // every timer window is closed until it has.
    void CloseTimerProcesses(QProcess& started) {
        QDeadlineTimer deadline(kPatienceMs);
        while (started.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            if (WindowTitles().contains(TimerTitle())) {
                Ctl({QStringLiteral("keys"), TimerTitle(), QStringLiteral("Alt+F4")});
            }
            started.waitForFinished(200);
        }
        EXPECT_EQ(started.state(), QProcess::NotRunning);
    }
};

TEST_F(AlarmE2e, TimesUpMessageOffersTheHangUpThatEndsTheSession) {
    QProcess& program = Start({QStringLiteral("/w")}, kTuesdayStart + QStringLiteral(" x60"));
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    const QString watchTitle = Message(1) + QLatin1Char(' ') + Message(2);
    ASSERT_TRUE(WaitForWindow(watchTitle));
    // The time's-up message is the session message window, titled with the
    // program's name. Under the fast clock it may be up as soon as the
    // watch is; that it waits for its minute the window tests show.
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 0);

    // Its buttons: dismiss, new alarm, hang up.
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Tab"), QStringLiteral("Tab"),
                   QStringLiteral("Space")}),
              0);
    ASSERT_TRUE(WaitForTotals(1)) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Link(), "down");
    CloseTimerProcesses(program);
}

// In the timer mode the timer window is the watch on the link: the alarm
// that closes it after its message closes only the session's windows.
TEST_F(AlarmE2e, TimesUpThatClosesTheTimerKeepsTheTimerModeWatching) {
    Configure([this](SettingsRecord& settings) {
        settings.DialerType = Message(264);
        settings.ShowWatch = 1;
        settings.AlarmEnabled = 1;
        // Five seconds of the fast clock: time to see the watch first.
        settings.AlarmMinutes = 5;
        settings.TimesUpAction = 1;
        settings.MessageSeconds = 5;
        settings.UnitPrice = QStringLiteral("0.15");
        settings.BandASecondsPerUnit = QStringLiteral("60");
        settings.BandBSecondsPerUnit = QStringLiteral("60");
    });
    QProcess& program = Start({QStringLiteral("/w")}, kTuesdayStart + QStringLiteral(" x60"));
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    const QString watchTitle = Message(1) + QLatin1Char(' ') + Message(2);
    ASSERT_TRUE(WaitForWindow(watchTitle));
    // The message's countdown runs out unanswered and the watch goes with it.
    ASSERT_TRUE(WaitForWindowGone(watchTitle));
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(WindowTitles().contains(TimerTitle()));

    SetLink("down");
    ASSERT_TRUE(WaitForTotals(1)) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(CountLinesBeginningWith(Message(160)), 0);
    EXPECT_EQ(CountLinesBeginningWith(Message(27)), 1);
    for (const QString& line : LogLines()) {
        if (line.startsWith(Message(134))) {
            EXPECT_GT(
                line.mid(Message(134).size()).trimmed().section(QLatin1Char(' '), 0, 0).toDouble(),
                0.0)
                << line.toStdString();
        }
    }
    EXPECT_TRUE(WaitForWindow(TimerTitle()));
    CloseTimerProcesses(program);
}

// A session instance of the script route whose alarm closes the timer
// window once its message is dismissed.
class ClosingAlarmE2e : public SessionProcessTest {};

TEST_F(ClosingAlarmE2e, DismissingTheTimesUpMessageEndsTheInstance) {
    Configure([](SettingsRecord& settings) {
        settings.AlarmEnabled = 1;
        settings.AlarmMinutes = 2;
        settings.TimesUpAction = 1;
        settings.MessageSeconds = 50;
    });
    QProcess& instance = Start({QStringLiteral("/s")}, kTuesdayStart + QStringLiteral(" x60"));
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(instance));
    EXPECT_EQ(instance.exitCode(), 0);
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 1);
}

}  // namespace
}  // namespace wendmark::e2e
