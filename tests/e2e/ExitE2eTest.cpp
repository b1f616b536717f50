// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QString>

#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// However a process ends, its registry socket goes with it: the ending
// runs back through main, so the registry's destructor removes it.
class ExitE2e : public SessionProcessTest {
  protected:
    // The runtime folder's sockets; the note of a session's start that an
    // end will read stays beside them until then.
    QStringList Sockets() const { return RuntimeFolderEntries().filter(QStringLiteral(".sock")); }
    // Named as the registry names a socket, so that another process whose
    // pid begins with the same digits does not count.
    bool SocketOfPidLeft(qint64 pid) const {
        const QString name = QLatin1Char('-') + QString::number(pid) + QStringLiteral(".sock");
        for (const QString& entry : RuntimeFolderEntries()) {
            if (entry.endsWith(name)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ExitE2e, QuietStartAndEndLeaveNoSocket) {
    Configure();
    int status = -1;
    ASSERT_TRUE(RunToEnd({QStringLiteral("/s")}, kTuesdayStart, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Sockets(), QStringList());
    ASSERT_TRUE(RunToEnd({QStringLiteral("/e")}, kTuesdayEnd, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Sockets(), QStringList());
}

TEST_F(ExitE2e, RefusedSecondStartLeavesOnlyTheRunningInstance) {
    Configure([](SettingsRecord& s) { s.ShowWatch = 1; });
    QProcess& running = Start({QStringLiteral("/s")}, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(TimerTitle()));

    QProcess& refused = Start({QStringLiteral("/s")}, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(refused));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_FALSE(SocketOfPidLeft(refused.processId()))
        << refused.processId() << ": "
        << RuntimeFolderEntries().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_EQ(Sockets().size(), 1);
}

TEST_F(ExitE2e, AltF4OnTheMainWindowLeavesNoSocket) {
    Configure();
    QProcess& run = Start({});
    const QString title = Message(1) + QStringLiteral(" (WENDMARK.CFG)");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(Sockets(), QStringList());
}

}  // namespace
}  // namespace wendmark::e2e
