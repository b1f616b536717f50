// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDeadlineTimer>
#include <QThread>

#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// The dialer's scripts start the program; its hang-up comes from the
// session instance's list.
class TrumpetE2e : public SessionProcessTest {
  protected:
    void SetUp() override {
        Configure([](SettingsRecord& settings) {
            settings.DialerType = QStringLiteral("Trumpet Winsock");
            settings.AlarmEnabled = 1;
            settings.AlarmMinutes = 30;
        });
        // Each path in quotes of its own inside the command's, as a user
        // writes them when the folders hold blanks.
        const QByteArray program = "\"" + (BinDir() + QStringLiteral("/wendmark")).toUtf8() + "\"";
        const QByteArray settings = "\"" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\"";
        WriteHomeFile(QStringLiteral("login.cmd"), "# dial and log in\r\nonline\r\nexec \"" +
                                                       program + " " + settings + " /s\"\r\n");
        WriteHomeFile(QStringLiteral("bye.cmd"), "exec \"" + program + " /e\"\r\n");
    }
};

TEST_F(TrumpetE2e, LogInScriptStartsTheSessionAndHangingUpRecordsItsEnd) {
    StartTool(QStringLiteral("trumpet"), {Home()});
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Trumpet Winsock")));
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    ASSERT_TRUE(WaitForLogLine(Message(13)));

    // The list as loaded beside the dialer: watch, alarm and timer windows,
    // watch to front, end session, hang up Trumpet Winsock, ...
    EXPECT_EQ(Ctl({QStringLiteral("keys"), TimerTitle(), QStringLiteral("Home"),
                   QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                   QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Enter")}),
              0);
    ASSERT_TRUE(WaitForLogLine(Message(134)));
    ASSERT_TRUE(WaitForWindowGone(TimerTitle()));
    EXPECT_TRUE(LogLines().last().isEmpty());
    EXPECT_EQ(CountLinesBeginningWith(Message(12)), 1);
    EXPECT_TRUE(WindowTitles().contains(QStringLiteral("Trumpet Winsock")));
}

}  // namespace
}  // namespace wendmark::e2e
