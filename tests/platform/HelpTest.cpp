#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

#include "platform/Help.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// xdg-open is replaced by a script that writes down the address it got.
TEST(HelpTest, OpensTheHelpPageAtTheContextAnchor) {
    TempFolder programFolder;
    QDir().mkdir(programFolder.file(QStringLiteral("help")));
    programFolder.Write(QStringLiteral("help/index.html"), "<html></html>");
    TempFolder bin;
    const QString opened = bin.file(QStringLiteral("opened"));
    bin.Write(QStringLiteral("xdg-open"),
              "#!/bin/sh\nprintf '%s' \"$1\" > \"$HELP_TEST_OUT.tmp\"\n"
              "mv \"$HELP_TEST_OUT.tmp\" \"$HELP_TEST_OUT\"\n");
    QFile::setPermissions(bin.file(QStringLiteral("xdg-open")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedEnvironment path("PATH", bin.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    ScopedEnvironment out("HELP_TEST_OUT", opened);

    ASSERT_TRUE(OpenHelp(programFolder.path(), 7));

    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(opened) && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    QUrl expected = QUrl::fromLocalFile(programFolder.file(QStringLiteral("help/index.html")));
    expected.setFragment(QStringLiteral("context-7"));
    EXPECT_EQ(QUrl(QString::fromUtf8(bin.Read(QStringLiteral("opened")))), expected);
}

}  // namespace
}  // namespace wendmark
