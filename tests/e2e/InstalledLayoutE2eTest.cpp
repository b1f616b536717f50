// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/common/Messages.h"
#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// The program laid out as a package lays it out, under a root of the
// test's own: usr/bin/wendmark beside usr/share/wendmark/.
class InstalledLayoutE2e : public SessionProcessTest {
  protected:
    InstalledLayoutE2e() {
        QDir().mkpath(Root() + QStringLiteral("/usr/bin"));
        QDir().mkpath(Shared());
        QFile::copy(BinDir() + QStringLiteral("/wendmark"), Executable());
        QFile::copy(BinDir() + QStringLiteral("/wmk102.asc"),
                    Shared() + QStringLiteral("/wmk102.asc"));
    }
    QString Root() const { return HomeFile(QStringLiteral("root")); }
    QString Shared() const { return Root() + QStringLiteral("/usr/share/wendmark"); }
    QString Executable() const { return Root() + QStringLiteral("/usr/bin/wendmark"); }
    QString UserFolder() const { return HomeFile(QStringLiteral("data/wendmark")); }

    // Runs the installed program to its end, as a user without WENDMARK_HOME.
    QProcessEnvironment InstalledEnvironment() const {
        QProcessEnvironment env = Environment();
        env.remove(QStringLiteral("WENDMARK_HOME"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), HomeFile(QStringLiteral("data")));
        return env;
    }
    // The user's folder with its settings file, named in its window settings.
    void ConfigureUserFolder() {
        // The settings name the log by its bare name: the user's folder's.
        Configure([](SettingsRecord& s) { s.LogFilePath = QStringLiteral("wendmark.log"); });
        QDir().mkpath(UserFolder());
        const QString settings = UserFolder() + QStringLiteral("/wendmark.cfg");
        ASSERT_TRUE(QFile::copy(HomeFile(QStringLiteral("wendmark.cfg")), settings));
        QFile ini(UserFolder() + QStringLiteral("/wendmark.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nFile=" + settings.toUtf8() + "\r\n");
    }
    int RunInstalled(const QStringList& arguments, QString* output = nullptr) {
        QProcess run;
        run.setProcessEnvironment(InstalledEnvironment());
        run.start(Executable(), arguments);
        EXPECT_TRUE(run.waitForFinished(kPatienceMs));
        if (output != nullptr) {
            *output = QString::fromUtf8(run.readAllStandardOutput());
        }
        return run.exitCode();
    }
};

// Its writable folder is the user's own, whoever runs it and however
// writable its bin/ folder is; the catalogue comes from its share/ folder.
TEST_F(InstalledLayoutE2e, KeepsTheUsersFilesInTheUsersDataFolder) {
    ASSERT_NO_FATAL_FAILURE(ConfigureUserFolder());
    EXPECT_EQ(RunInstalled({QStringLiteral("/s")}), 0);
    EXPECT_TRUE(QFile::exists(UserFolder() + QStringLiteral("/wendmark.log")));
    EXPECT_EQ(QDir(Root() + QStringLiteral("/usr/bin")).entryList(QDir::Files),
              QStringList{QStringLiteral("wendmark")});
}

TEST_F(InstalledLayoutE2e, HelpAndVersionPrintWithoutAWindow) {
    QString output;
    EXPECT_EQ(RunInstalled({QStringLiteral("--version")}, &output), 0);
    EXPECT_EQ(output, Message(kMsgProgramName) + QLatin1Char(' ') + Message(kMsgVersion) +
                          QLatin1Char('\n'));
    EXPECT_EQ(RunInstalled({QStringLiteral("--help")}, &output), 0);
    EXPECT_TRUE(output.startsWith(Message(kMsgUsage))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("/s"))) << output.toStdString();
    EXPECT_TRUE(output.contains(Message(kMsgUsageCsv))) << output.toStdString();
}

// The windowed program lives in libexec/wendmark/, out of the user's PATH,
// and takes its folders from the public program: the window settings go to
// the user's folder, not beside it, though root may write its folder.
TEST_F(InstalledLayoutE2e, TheWindowedProgramInLibexecUsesThePublicProgramsPlaces) {
    ASSERT_NO_FATAL_FAILURE(ConfigureUserFolder());
    const QString internal = Root() + QStringLiteral("/usr/libexec/wendmark");
    QDir().mkpath(internal);
    ASSERT_TRUE(QFile::copy(BinDir() + QStringLiteral("/wendmark-gui"),
                            internal + QStringLiteral("/wendmark-gui")));

    QProcess run;
    run.setProcessEnvironment(InstalledEnvironment());
    run.start(Executable(), {QStringLiteral("/t")});
    const QString title = Message(kMsgProgramName) + QStringLiteral(" (WENDMARK.CFG)");
    ASSERT_TRUE(WaitForWindow(title)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
    // The orderly exit wrote the window settings into the user's folder.
    QFile ini(UserFolder() + QStringLiteral("/wendmark.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("[Main]"));
    EXPECT_EQ(QDir(internal).entryList(QDir::Files), QStringList{QStringLiteral("wendmark-gui")});
}

}  // namespace
}  // namespace wendmark::e2e
