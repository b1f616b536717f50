// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The show-log start: the viewer alone, on the configured log; closing it
// ends the program in order.
#include "core/common/MessageCatalogue.h"
#include "core/platform/Profile.h"
#include "e2e/E2eSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

class LogViewerRun : public ProcessTest {
  protected:
    LogViewerRun() : messages(ShippedCatalogue()) {}

    QString Setting(const QString& key) const {
        return ReadProfileText(HomeFile(QStringLiteral("wendmark.ini")),
                               QStringLiteral("Log Viewer"), key, QStringLiteral("none"))
            .trimmed();
    }

    MessageCatalogue messages;
};

TEST_F(LogViewerRun, ShowLogOpensTheConfiguredLogAndClosingEndsTheProgram) {
    WriteHomeFile(
        QStringLiteral("wendmark.ini"),
        "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() +
            "\r\n[Log Viewer]\r\nLeft= 150\r\nTop= 300\r\nWidth= 6000\r\nHeight= 4500\r\n");
    WriteHomeFile(QStringLiteral("wendmark.cfg"),
                  "[" + messages[10].toUtf8() + "]\r\n" + messages[40].toUtf8() + "=" +
                      HomeFile(QStringLiteral("calls.log")).toUtf8() + "\r\n");
    WriteHomeFile(QStringLiteral("calls.log"), messages[1].toUtf8() + " -  log\r\n\r\n");
    WriteHomeFile(QStringLiteral("wendmark.log"), "\r\n");

    QProcess& run = Start({QStringLiteral("/v")});
    const QString title = messages[154] + QStringLiteral("CALLS.LOG");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    // The viewer alone: no main window.
    EXPECT_EQ(WindowTitles(), QStringList{title});
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(Setting(QStringLiteral("Width")), QStringLiteral("6000"));
    EXPECT_EQ(Setting(QStringLiteral("Height")), QStringLiteral("4500"));
    EXPECT_NE(Setting(QStringLiteral("Left")), QStringLiteral("none"));
    // The configured log was only read.
    EXPECT_EQ(ReadHomeFile(QStringLiteral("calls.log")), messages[1].toUtf8() + " -  log\r\n\r\n");
}

TEST_F(LogViewerRun, QuitEntryEndsTheShowLogStartToo) {
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
    WriteHomeFile(QStringLiteral("wendmark.cfg"), "[" + messages[10].toUtf8() + "]\r\n");
    WriteHomeFile(QStringLiteral("wendmark.log"), "\r\n");

    QProcess& run = Start({QStringLiteral("-V")});
    const QString title = messages[154] + QStringLiteral("WENDMARK.LOG");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Ctrl+Q")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
    // No size was stored: the first one holds 80 columns of the log, far
    // wider than the 4000 twips that cut every line.
    EXPECT_GT(Setting(QStringLiteral("Width")).toInt(), 6000);
    EXPECT_GT(Setting(QStringLiteral("Height")).toInt(), 5000);
}

}  // namespace
}  // namespace wendmark::e2e
