// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/MessageCatalogue.h"
#include "e2e/E2eSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

// wendmark-ctl against a running program showing its main window.
class CtlRun : public ProcessTest {
  protected:
    // Points wendmark.ini at office.cfg, which is why the title built by MainTitle ends in the
    // file's name in capitals.
    CtlRun() : messages(ShippedCatalogue()) {
        WriteHomeFile(
            QStringLiteral("wendmark.ini"),
            "[Config]\r\nFile=" + HomeFile(QStringLiteral("office.cfg")).toUtf8() + "\r\n");
    }

    QString MainTitle() const { return messages[1] + QStringLiteral(" (OFFICE.CFG)"); }

    // Alt+F4 goes through wendmark-ctl, so closing also proves that the window still takes keys.
    // If the wait fails, only this helper returns.
    void CloseMainWindow(QProcess& run) {
        EXPECT_EQ(Ctl({QStringLiteral("keys"), MainTitle(), QStringLiteral("Alt+F4")}), 0);
        ASSERT_TRUE(WaitForExit(run));
        EXPECT_EQ(run.exitCode(), 0);
    }

    MessageCatalogue messages;
};

TEST_F(CtlRun, KeysThatNoWindowTakesFailAndSayWhy) {
    QProcess& run = Start({});
    ASSERT_TRUE(WaitForWindow(MainTitle())) << WindowTitles().join(QLatin1Char('|')).toStdString();

    // A request longer than a window takes would be dropped unanswered.
    QString errors;
    // 70 * 1024 is 71,680 characters, and the prefix makes it 71,685.
    const QString longText = QStringLiteral("text:") + QString(70 * 1024, QLatin1Char('x'));
    // Status 3 stands for a window that was found but not reached, as against 1 below, where no
    // window has the title.
    EXPECT_EQ(Ctl({QStringLiteral("keys"), MainTitle(), longText}, nullptr, &errors), 3);
    EXPECT_TRUE(errors.contains(QStringLiteral("not delivered"))) << errors.toStdString();

    EXPECT_EQ(
        Ctl({QStringLiteral("keys"), QStringLiteral("No such window"), QStringLiteral("Enter")},
            nullptr, &errors),
        1);
    EXPECT_TRUE(errors.contains(QStringLiteral("No such window"))) << errors.toStdString();

    // The window is still there and still takes keys.
    CloseMainWindow(run);
}

TEST_F(CtlRun, RelativeRuntimeFolderStillReachesTheProgram) {
    // Has to come before Start, because a process gets its environment when it is started and
    // keeps it.
    UseRelativeRuntimeFolder();
    QProcess& run = Start({});
    ASSERT_TRUE(WaitForWindow(MainTitle())) << WindowTitles().join(QLatin1Char('|')).toStdString();
    // One socket in the folder shows that the program resolved the relative path to the same place
    // as the test; closing the window then shows that wendmark-ctl does too.
    EXPECT_EQ(RuntimeFolderEntries().filter(QStringLiteral(".sock")).size(), 1);
    CloseMainWindow(run);
}

}  // namespace
}  // namespace wendmark::e2e
