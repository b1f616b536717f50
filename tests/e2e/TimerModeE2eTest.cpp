// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// The timer mode on the simulated link of a state file.
class TimerModeE2e : public SimulatedLinkRun {
  protected:
    void SetUp() override {
        UseSimulatedLink("down");
        Configure([this](SettingsRecord& settings) {
            settings.DialerType = Message(264);
            settings.AlarmEnabled = 1;
            settings.AlarmMinutes = 30;
        });
    }
};

TEST_F(TimerModeE2e, RecordsEachSessionAndAFreshProcessTakesOver) {
    QProcess& first = Start({QStringLiteral("/w")});
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    const qint64 firstPid = TimerPid();
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 0);

    SetLink("up");
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    SetLink("down");
    ASSERT_TRUE(WaitForTotals(1)) << LogLines().join(QLatin1Char('|')).toStdString();

    const qint64 successor = WaitForTimerPidOtherThan(firstPid);
    ASSERT_NE(successor, 0);
    ASSERT_TRUE(WaitForExit(first));
    SetLink("up");
    QDeadlineTimer deadline(kPatienceMs);
    while (CountLinesBeginningWith(Message(13)) < 2 && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    SetLink("down");
    ASSERT_TRUE(WaitForTotals(2)) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(LogLines().last().isEmpty());
}

TEST_F(TimerModeE2e, HangUpEntryEndsTheLinkAndTheSessionIsRecorded) {
    Start({QStringLiteral("/w")});
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    SetLink("up");
    ASSERT_TRUE(WaitForLogLine(Message(13)));

    // The session's list: hide watch, alarm off, exit, watch to front, end
    // session, hang up, minimize.
    EXPECT_EQ(Ctl({QStringLiteral("keys"), TimerTitle(), QStringLiteral("Home"),
                   QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                   QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Enter")}),
              0);
    ASSERT_TRUE(WaitForTotals(1)) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Link(), "down");
}

TEST_F(TimerModeE2e, EndSessionEntryRecordsTheEndAndAFreshWatchTakesOver) {
    QProcess& first = Start({QStringLiteral("/w")});
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    const qint64 firstPid = TimerPid();
    SetLink("up");
    ASSERT_TRUE(WaitForLogLine(Message(13)));

    // Hide watch, alarm off, exit, watch to front, end session.
    EXPECT_EQ(Ctl({QStringLiteral("keys"), TimerTitle(), QStringLiteral("Home"),
                   QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                   QStringLiteral("Down"), QStringLiteral("Enter")}),
              0);
    ASSERT_TRUE(WaitForTotals(1)) << LogLines().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(WaitForTimerPidOtherThan(firstPid), 0);
    ASSERT_TRUE(WaitForExit(first));
    // The link is still up: the successor records what follows as a new
    // session, ended when the link goes.
    SetLink("down");
    ASSERT_TRUE(WaitForTotals(2)) << LogLines().join(QLatin1Char('|')).toStdString();
}

// With dial-up networking the timer mode's window is no session of the
// script route, so a "/s" beside it is not refused.
TEST_F(TimerModeE2e, SessionStartBesideTheTimerModeOfDialUpNetworkingIsRecorded) {
    Start({QStringLiteral("/w")});
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    // A start with nothing to show, which ends once its line is written.
    Configure([this](SettingsRecord& settings) { settings.DialerType = Message(264); });
    int status = -1;
    ASSERT_TRUE(RunToEnd({QStringLiteral("/s")}, kTuesdayStart, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 1);
}

}  // namespace
}  // namespace wendmark::e2e
