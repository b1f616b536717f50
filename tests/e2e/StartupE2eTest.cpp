// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "core/common/MessageCatalogue.h"
#include "e2e/E2eSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

// Launches the program in a prepared home folder and checks how each start turns out: refused
// beside a running instance, ended for want of its catalogue, or leading to the help. The folder
// is set up before the process starts. Message boxes are then found by title and answered with a
// key press, while the help is judged by the recorded URL.
class StartupRun : public ProcessTest {
  protected:
    StartupRun() : messages(ShippedCatalogue()) {}

    // A program folder that has been configured before.
    void Configure() {
        WriteHomeFile(
            QStringLiteral("wendmark.ini"),
            "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
        // The section heading stands alone, with no settings under it.
        WriteHomeFile(QStringLiteral("wendmark.cfg"), "[" + messages[10].toUtf8() + "]\r\n");
    }

    MessageCatalogue messages;
};

TEST_F(StartupRun, ConfigureWhileAnotherInstanceRunsIsRefused) {
    Configure();
    QProcess& first = Start({});
    const QString mainTitle = messages[1] + QStringLiteral(" (WENDMARK.CFG)");
    ASSERT_TRUE(WaitForWindow(mainTitle)) << WindowTitles().join(QLatin1Char('|')).toStdString();

    QProcess& configure = Start({QStringLiteral("/c")});
    ASSERT_TRUE(WaitForWindow(messages[217]));
    // The box has to be answered before the wait below, as the process stays until then.
    EXPECT_EQ(Ctl({QStringLiteral("keys"), messages[217], QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(configure));
    EXPECT_NE(configure.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(StartupRun, MissingCatalogueEndsWithStatusOneAndNoWindowLeft) {
    Configure();
    // The fixture filled its own `messages` in the constructor, so the removal concerns just the
    // program started next.
    RemoveHomeFile(QStringLiteral("wmk102.asc"));
    QProcess& run = Start({});
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Wendmark")));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), QStringLiteral("Wendmark"), QStringLiteral("Enter")}),
              0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(WindowTitles().isEmpty());
}

TEST_F(StartupRun, HelpSwitchOpensTheHelpAtItsContents) {
    Configure();
    // Comes before the start, so that recording is in place when the program opens the URL.
    RecordUrlOpens();
    Start({QStringLiteral("-?")});
    const QString url = OpenedUrl();
    EXPECT_TRUE(url.endsWith(QStringLiteral("/help/index.html#context-1"))) << url.toStdString();
}

}  // namespace
}  // namespace wendmark::e2e
