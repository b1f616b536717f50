// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Profile.h"
#include "e2e/E2eSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

class MainWindowRun : public ProcessTest {
  protected:
    MainWindowRun() : messages(ShippedCatalogue()) {}

    // A control's state as wendmark-ctl reports it ("enabled", "disabled").
    QString State(const QString& title, const QString& control) {
        QString output;
        Ctl({QStringLiteral("state"), title, control}, &output);
        return output.trimmed();
    }

    QString Setting(const QString& section, const QString& key) const {
        return ReadProfileText(HomeFile(QStringLiteral("wendmark.ini")), section, key,
                               QStringLiteral("none"))
            .trimmed();
    }

    MessageCatalogue messages;
};

TEST_F(MainWindowRun, CostTestSwitchOpensTheWindowAndAltF4EndsItInOrder) {
    // Positions that are no whole number of pixels come back as the window's
    // own, rounded to pixels: proof that the window's place was stored.
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() +
                      "\r\n[Main]\r\nLeft= 1507\r\nTop= 898\r\n");
    WriteHomeFile(QStringLiteral("wendmark.cfg"), "[" + messages[10].toUtf8() + "]\r\n");
    WriteHomeFile(QStringLiteral("wendmark.log"), "\r\n");

    QProcess& run = Start({QStringLiteral("/t")});
    const QString title = messages[1] + QStringLiteral(" (WENDMARK.CFG)");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);

    // The orderly exit rewrote the whole file, with the window where it was.
    EXPECT_EQ(Setting(QStringLiteral("Main"), QStringLiteral("Left")), QStringLiteral("1500"));
    EXPECT_EQ(Setting(QStringLiteral("Main"), QStringLiteral("Top")), QStringLiteral("900"));
    EXPECT_NE(Setting(QStringLiteral("Log Viewer"), QStringLiteral("Width")),
              QStringLiteral("none"));
}

TEST_F(MainWindowRun, MissingSettingsFileStillNamesItAndLeavesTheWindowSettingsAlone) {
    const QByteArray ini =
        "[Config]\r\nFile=" + HomeFile(QStringLiteral("office.cfg")).toUtf8() + "\r\n";
    WriteHomeFile(QStringLiteral("wendmark.ini"), ini);

    QProcess& run = Start({});
    const QString title = messages[1] + QStringLiteral(" (OFFICE.CFG)");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.ini")), ini);
}

// A log that no session has made yet: the configuration is at hand to mend
// its path, the status strip says why the rest is not, and the rest comes
// on as soon as the log is there.
TEST_F(MainWindowRun, MissingLogLeavesTheConfigurationAtHandAndTheButtonsFollowTheLog) {
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
    WriteHomeFile(QStringLiteral("wendmark.cfg"), "[" + messages[10].toUtf8() + "]\r\n");

    QProcess& run = Start({});
    const QString title = messages[1] + QStringLiteral(" (WENDMARK.CFG)");
    // A loaded machine can take its time over an instrumented start.
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(State(title, QStringLiteral("Command20")), QStringLiteral("enabled"));
    EXPECT_EQ(State(title, QStringLiteral("Command2")), QStringLiteral("disabled"));
    QString strip;
    Ctl({QStringLiteral("text"), title, QStringLiteral("StatusStrip")}, &strip);
    EXPECT_EQ(strip.trimmed(), messages[kMsgNoLogYet]);

    WriteHomeFile(QStringLiteral("wendmark.log"), "\r\n");
    QDeadlineTimer deadline(kPatienceMs);
    while (State(title, QStringLiteral("Command2")) != QStringLiteral("enabled") &&
           !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    EXPECT_EQ(State(title, QStringLiteral("Command2")), QStringLiteral("enabled"));
    EXPECT_EQ(State(title, QStringLiteral("Command20")), QStringLiteral("enabled"));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
}

// The box comes before the splash, which stays on top while the program
// starts, and the history then says why it shows no session.
TEST_F(MainWindowRun, HistoryOfALogThatIsAFolderShowsItsBoxOnTopAndSaysWhy) {
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
    const QString log = HomeFile(QStringLiteral("calls.log"));
    ASSERT_TRUE(QDir().mkdir(log));
    WriteHomeFile(QStringLiteral("wendmark.cfg"), "[" + messages[kMsgExit].toUtf8() + "]\r\n" +
                                                      messages[kMsgLogFileKey].toUtf8() + "=" +
                                                      log.toUtf8() + "\r\n");

    QProcess& run = Start({QStringLiteral("/h")});
    const QString box = messages[kMsgProgramName];
    ASSERT_TRUE(WaitForWindow(box)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    // The splash bears the same title: only the box may be in sight.
    EXPECT_EQ(WindowTitles().count(box), 1) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), box, QStringLiteral("Enter")}), 0);
    const QString title = messages[kMsgProgramName] + QStringLiteral(" (WENDMARK.CFG)");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    QString entry;
    EXPECT_EQ(Ctl({QStringLiteral("text"), title, QStringLiteral("List1")}, &entry), 0);
    EXPECT_EQ(entry.trimmed(), log + QLatin1Char(' ') + messages[kMsgFileIsFolder]);
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
}  // namespace wendmark::e2e
