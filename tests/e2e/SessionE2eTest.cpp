// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDate>
#include <QDeadlineTimer>
#include <QLocale>
#include <QThread>

#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// Drives start and end runs with a display, from silent pairs to ones that show a message or stay
// open as a timer. Stopped clocks give each run a known moment, so the tests can compare log
// lines, prices and counts exactly. Where a window waits for an answer, the test starts the
// process, waits for the title, sends keys through Ctl and then waits for the exit. Silent runs go
// through RunToEnd instead.
class SessionE2e : public SessionProcessTest {};

TEST_F(SessionE2e, QuietPairsEachAppendOneCompleteBlock) {
    Configure();
    // Begins at a value that cannot pass for success.
    int status = -1;
    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart, &status));
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd, &status));
    EXPECT_EQ(status, 0);

    const QStringList block = LogLines().mid(6);
    // Without an access charge the block has no charge lines of its own.
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(block[0].startsWith(Message(13) + QStringLiteral("17:30:0")));
    EXPECT_TRUE(block[1].startsWith(Message(12) + QStringLiteral("18:30:0")));
    EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
    EXPECT_EQ(block[4], QString());

    // The same moments again: a second session with equal times must be added as a block of its
    // own, neither merged nor refused.
    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd));
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 2);
    // Six header lines and two blocks of five make 16, so the second pair wrote no new header.
    EXPECT_EQ(LogLines().size(), 6 + 2 * 5);
}

TEST_F(SessionE2e, EndWithoutOpenSessionSaysSoAndChangesNothing) {
    Configure();
    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd));
    const QByteArray before = ReadHomeFile(QStringLiteral("wendmark.log"));

    // Started without waiting for its end, because the run shows a message and stays until someone
    // closes it.
    QProcess& end = Start(kEnd, kTuesdayEnd);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(end));
    EXPECT_NE(end.exitCode(), 0);
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.log")), before);
}

// The bye script and the timer list's "end session" may both end a session
// at the same moment: one of them records the end, the other finds no open
// session.
TEST_F(SessionE2e, TwoEndsAtOnceRecordTheEndOnce) {
    Configure();
    // Which end comes first is left to chance, so the race is run three times. Each round closes
    // its session, which lets the next one start.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
        QProcess& first = Start(kEnd, kTuesdayEnd);
        QProcess& second = Start(kEnd, kTuesdayEnd);
        // The one that comes second says there is no open session and
        // waits until that is closed, however late it comes.
        QDeadlineTimer deadline(kPatienceMs);
        // The second process is asked only once the first has gone, so a pass waits 200 ms at most
        // before it looks for the message again.
        while (!(WaitForExit(first, 100) && WaitForExit(second, 100)) && !deadline.hasExpired()) {
            if (WindowTitles().contains(Message(1))) {
                // The result is ignored: the window may close between the look and the key, and
                // the next pass tries again if need be.
                Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")});
            }
        }
        ASSERT_TRUE(WaitForExit(first));
        ASSERT_TRUE(WaitForExit(second));
        // The log is kept between rounds, so the count grows by one each time: 1, 2, then 3. A
        // doubled end would show at once.
        EXPECT_EQ(CountLinesBeginningWith(Message(12)), round + 1)
            << LogLines().join(QLatin1Char('|')).toStdString();
    }
}

// The log's times and dates are written in the user's locale and must be
// read back by the end in the same locale.
using LocaleSessionE2e = InLocale<SessionProcessTest>;

TEST_P(LocaleSessionE2e, QuietPairIsPricedFromTheLocalDates) {
    Configure();
    ASSERT_TRUE(RunToEnd(kStart, kTuesdayStart));
    int status = -1;
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd, &status));
    EXPECT_EQ(status, 0);
    // Cuts the encoding off, so de_DE.UTF-8 becomes de_DE, while C has no dot and stays whole.
    // QLocale then writes the date as the log should have it.
    const QString longDate =
        QLocale(QString::fromLatin1(GetParam()).section(QLatin1Char('.'), 0, 0))
            .toString(QDate(2026, 12, 15), QLocale::LongFormat);
    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(block[0].endsWith(Message(26) + longDate)) << block[0].toStdString();
    // The price is the same in every locale. It comes out right only if the end could read the
    // start's date and time back.
    EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleSessionE2e,
                         ::testing::Values("C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"));

class StartMessageE2e : public SessionProcessTest {
  protected:
    void SetUp() override {
        Configure([](SettingsRecord& settings) { settings.StartMessage = 1; });
    }
};

TEST_F(StartMessageE2e, TypedTitleStandsDirectlyBeforeTheLogInLine) {
    QProcess& start = Start(kStart, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    // Tab to the state button ("Title..."), press it, type, save.
    EXPECT_EQ(
        Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Tab"), QStringLiteral("Enter"),
             QStringLiteral("text:Evening news"), QStringLiteral("Enter")}),
        0);
    ASSERT_TRUE(WaitForExit(start));
    EXPECT_EQ(start.exitCode(), 0);
    const QStringList lines = LogLines();
    // Six header lines, the title and the log-in line; the session is still open, so nothing
    // follows.
    ASSERT_EQ(lines.size(), 8) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[6], Message(44) + QStringLiteral(" = Evening news"));
    EXPECT_TRUE(lines[7].startsWith(Message(13)));
}

TEST_F(StartMessageE2e, CountdownRunningOutAcceptsTheStartAsThePrimaryButtonDoes) {
    QProcess& byButton = Start(kStart, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(byButton));
    const QStringList byButtonLines = LogLines();

    // Drops the session that the first start left open, so the second run begins with a new log
    // and the two can be compared.
    RemoveHomeFile(QStringLiteral("wendmark.log"));
    Configure([](SettingsRecord& settings) {
        settings.StartMessage = 1;
        settings.MessageSeconds = 2;
    });
    QProcess& byCountdown = Start(kStart, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    // No key is sent, so only the countdown of two seconds can end this run.
    ASSERT_TRUE(WaitForExit(byCountdown));
    EXPECT_EQ(byCountdown.exitCode(), 0);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('|')).toStdString();
    // Compares the number of lines and not their text, since the seconds may differ between the
    // two runs.
    EXPECT_EQ(lines.size(), byButtonLines.size());
    EXPECT_TRUE(lines[6].startsWith(Message(13) + QStringLiteral("17:30:0")));
}

TEST_F(StartMessageE2e, EndWhileTheStartIsPendingStillRecordsTheWholeSession) {
    QProcess& start = Start(kStart, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    int status = -1;
    // Runs while the start's message is still open and unanswered, so the log-in line has to be
    // recorded without anyone accepting it.
    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd, &status));
    EXPECT_EQ(status, 0);
    // Nobody answers the start's window; it has to go away by itself once the session has ended.
    ASSERT_TRUE(WaitForExit(start));
    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    // The log-in line must carry the start's own moment, not the 18:30 at which the end ran.
    EXPECT_TRUE(block[0].startsWith(Message(13) + QStringLiteral("17:30:0")));
    EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
}

class SessionInstanceE2e : public SessionProcessTest,
                           public ::testing::WithParamInterface<bool /* watch, else alarm */> {
  protected:
    void SetUp() override {
        const bool watch = GetParam();
        Configure([watch](SettingsRecord& settings) {
            // Exactly one of the two is switched on, so each must be enough by itself to keep the
            // process running.
            settings.ShowWatch = watch ? 1 : 0;
            settings.AlarmEnabled = watch ? 0 : 1;
            settings.AlarmMinutes = 30;
        });
    }
};

TEST_P(SessionInstanceE2e, StaysAsTheInstanceRefusesASecondStartAndIsClosedByTheEnd) {
    QProcess& instance = Start(kStart, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    // The window may appear before the log is written. Without this wait the copy taken below
    // could miss the log-in line and the later comparison would fail.
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    EXPECT_EQ(instance.state(), QProcess::Running);
    const QByteArray before = ReadHomeFile(QStringLiteral("wendmark.log"));

    QProcess& second = Start(kStart, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(second));
    EXPECT_NE(second.exitCode(), 0);
    // The refused start must leave no trace in the log, or the end would find two log-in lines.
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.log")), before);

    ASSERT_TRUE(RunToEnd(kEnd, kTuesdayEnd));
    // No key goes to the timer window, so the end itself must have closed it.
    ASSERT_TRUE(WaitForExit(instance));
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 1);
    // The empty line that closes a block is still the last one, so the instance wrote nothing more
    // on its way out.
    EXPECT_TRUE(LogLines().last().isEmpty());
}

// Bool runs the test with false, the alarm, and with true, the watch.
INSTANTIATE_TEST_SUITE_P(WatchOrAlarm, SessionInstanceE2e, ::testing::Bool());

}  // namespace
}  // namespace wendmark::e2e
