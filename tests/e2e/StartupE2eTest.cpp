#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "common/MessageCatalogue.h"
#include "e2e/E2eSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

class StartupRun : public ProgramRun {
  protected:
    StartupRun() : messages(ShippedCatalogue()) {}

    // A program folder that has been configured before.
    void Configure() {
        WriteHomeFile(
            QStringLiteral("wendmark.ini"),
            "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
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
    EXPECT_EQ(Ctl({QStringLiteral("keys"), messages[217], QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(configure));
    EXPECT_NE(configure.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(StartupRun, MissingCatalogueEndsWithStatusOneAndNoWindowLeft) {
    Configure();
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
    // A stand-in for the desktop's URL opener records what it was asked.
    const QString tools = HomeFile(QStringLiteral("fakebin"));
    QDir().mkpath(tools);
    const QString record = HomeFile(QStringLiteral("opened.txt"));
    QFile opener(tools + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho \"$@\" >> '" + record.toUtf8() + "'\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    qputenv("PATH", tools.toUtf8() + ":" + qgetenv("PATH"));

    Start({QStringLiteral("-?")});
    QDeadlineTimer deadline(15000);
    while (!QFile::exists(record) && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    QFile opened(record);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    const QString url = QString::fromUtf8(opened.readAll()).trimmed();
    EXPECT_TRUE(url.endsWith(QStringLiteral("/help/index.html#context-1"))) << url.toStdString();
}

}  // namespace
}  // namespace wendmark::e2e
