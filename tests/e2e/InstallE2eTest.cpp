// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The two install methods, each followed by the sessions that the installed
// program records on its own.
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "core/common/Messages.h"
#include "core/install/DialerHooks.h"
#include "core/install/StartupItem.h"
#include "core/platform/ProgramManager.h"
#include "e2e/SessionSupport.h"
#include "install/InstallSupport.h"
#include "support/ShippedCatalogue.h"
#include "support/TestServices.h"

namespace wendmark::e2e {
namespace {

using testing::FakePicker;

// The installing process's view of the program folder that the tests'
// processes use.
Program InstallingProgram(const QString& home, const QString& settings, RecordingBoxes& boxes,
                          testing::TestServices& services) {
    // The boxes come in apart from the other services because the tests read them back: once the
    // picker is confirmed, boxes.shown tells what the user would have seen.
    Program program({services.clock, services.formats, boxes, services.windows, services.sounds,
                     services.links, services.counters});
    program.messages = ShippedCatalogue();
    program.programFolder = home;
    program.settings.SettingsFilePath = settings;
    return program;
}

class DialerInstallE2e : public SessionProcessTest {
  protected:
    void SetUp() override {
        Configure([this](SettingsRecord& settings) { settings.DialerType = Message(201); });
        // The last line, "wait", has no line end, while bye.cmd below ends with one. An installer
        // that simply appended its hook would glue it to "wait"; the first test checks that a line
        // end is put in between.
        WriteHomeFile(QStringLiteral("login.cmd"), "# dial and log in\r\nwait");
        WriteHomeFile(QStringLiteral("bye.cmd"), "# hang up\r\n");
    }
};

// The installer runs inside the test process with a fake picker. The session is then recorded by
// separate processes, so it proves that the written scripts work without the installer.
TEST_F(DialerInstallE2e, TheHooksItWritesRecordAWholeSessionThroughTheDialer) {
    RecordingBoxes boxes;
    testing::TestServices services;
    const Program program =
        InstallingProgram(Home(), HomeFile(QStringLiteral("wendmark.cfg")), boxes, services);
    FakePicker picker;
    BeginDialerHookInstall(program.programFolder, picker);
    // The user takes the proposed login.cmd.
    picker.Confirm(program, BinDir() + QStringLiteral("/wendmark"));
    ASSERT_FALSE(picker.open);
    // An assertion rather than an expectation, since the next line indexes the first entry.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
    // The comparison stops at the opening quote because the program's path after it depends on
    // where the tests were built.
    EXPECT_TRUE(ReadHomeFile(QStringLiteral("login.cmd"))
                    .startsWith("# dial and log in\r\nwait\r\nonline\r\nexec \""));

    StartTool(QStringLiteral("trumpet"), {Home()});
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Trumpet Winsock")));
    // The hang-up keys must wait for the log-in line; sent earlier, they could end the connection
    // before there is a session to close.
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), QStringLiteral("Trumpet Winsock"),
                   QStringLiteral("Enter"), QStringLiteral("Alt+D"), QStringLiteral("B")}),
              0);
    // The total is written after the log-off line in a session's block, so once it is there both
    // counts below can be taken without a further wait. A hook that was written or run twice would
    // show as a count of 2.
    ASSERT_TRUE(WaitForLogLine(Message(134)));
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 1);
    EXPECT_EQ(CountLinesBeginningWith(Message(12)), 1);
}

// The user's way: the configuration dialog's install button with the
// dialer method, the picker confirmed on login.cmd, then a session through
// the stand-in dialer on that folder.
TEST_F(DialerInstallE2e, TheInstallButtonHooksTheScriptsThatTheDialerRuns) {
    QProcess& configure = Start({QStringLiteral("/c")});
    const QString other =
        Message(kMsgProgramName) + QStringLiteral(" - ") + Message(kMsgOtherTitle);
    // The configure mode opens on its welcome page; the install button is
    // on the tab of the log file and the dialer.
    QString welcome;
    // The page's full title is not known beforehand, so this loop looks for the common beginning,
    // where WaitForWindow is given a whole title elsewhere. It sleeps only after a round that
    // found nothing, and gives up at the deadline, leaving welcome empty for the assertion below.
    QDeadlineTimer deadline(kPatienceMs);
    while (welcome.isEmpty() && !deadline.hasExpired()) {
        for (const QString& title : WindowTitles()) {
            if (title.startsWith(Message(kMsgProgramName) + QStringLiteral(" - "))) {
                welcome = title;
            }
        }
        if (welcome.isEmpty()) {
            QThread::msleep(100);
        }
    }
    ASSERT_FALSE(welcome.isEmpty());
    // When the dialog already shows the wanted tab, the click is left out.
    if (welcome != other) {
        ASSERT_EQ(Ctl({QStringLiteral("click"), welcome, QStringLiteral("Label14(3)")}), 0);
    }
    ASSERT_TRUE(WaitForWindow(other)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Ctl({QStringLiteral("click"), other, QStringLiteral("Option2(1)")}), 0);
    ASSERT_EQ(Ctl({QStringLiteral("click"), other, QStringLiteral("Command49")}), 0);
    const QString picker = Message(kMsgChooseLogIn);
    ASSERT_TRUE(WaitForWindow(picker)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(WaitForWindow(Message(kMsgProgramName)));
    // OK on the message leaves the picker open.
    ASSERT_EQ(Ctl({QStringLiteral("keys"), Message(kMsgProgramName), QStringLiteral("Enter")}), 0);
    // The box after the install has the same title as this one. Without waiting for this one to
    // go, the later wait could be met by the old box and the Enter key sent to it.
    ASSERT_TRUE(WaitForWindowGone(Message(kMsgProgramName)));
    ASSERT_TRUE(WindowTitles().contains(picker));
    // The click puts the focus in the file field, and Ctrl+A selects what it holds, so that the
    // typed path replaces the proposal instead of being added to it.
    ASSERT_EQ(Ctl({QStringLiteral("click"), picker, QStringLiteral("Text18")}), 0);
    ASSERT_EQ(Ctl({QStringLiteral("keys"), picker, QStringLiteral("Ctrl+A"),
                   QStringLiteral("text:") + HomeFile(QStringLiteral("login.cmd"))}),
              0);
    ASSERT_EQ(Ctl({QStringLiteral("click"), picker, QStringLiteral("Command12(7)")}), 0);
    ASSERT_TRUE(WaitForWindowGone(picker));
    // The box that names both hooked scripts.
    ASSERT_TRUE(WaitForWindow(Message(kMsgProgramName)));
    ASSERT_EQ(Ctl({QStringLiteral("keys"), Message(kMsgProgramName), QStringLiteral("Enter")}), 0);
    EXPECT_TRUE(ReadHomeFile(QStringLiteral("bye.cmd")).contains("exec \""));
    // Both scripts are on disk by now, so the dialog can be ended outright; the session below
    // depends on the scripts alone.
    configure.kill();
    ASSERT_TRUE(WaitForExit(configure));

    StartTool(QStringLiteral("trumpet"), {Home()});
    ASSERT_TRUE(WaitForLogLine(Message(kMsgLoggedIn)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), QStringLiteral("Trumpet Winsock"),
                   QStringLiteral("Enter"), QStringLiteral("Alt+D"), QStringLiteral("B")}),
              0);
    ASSERT_TRUE(WaitForLogLine(Message(kMsgTotal)));
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgLoggedOff)), 1);
}

// The stand-in dialer runs the hooks of a program folder whose path holds
// what a shell would act on; a recorder at the program's path writes down
// the words it was started with.
class DialerQuotingE2e : public ProcessTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialerQuotingE2e, TheDialerStartsExactlyTheHookedCommands) {
    const QString canary = HomeFile(QStringLiteral("canary"));
    // The canary's path brings slashes with it, so a value that names it makes a folder several
    // levels deep, which is why mkpath is used below. The plain blank gives "dial up" and "my
    // .cfg".
    const QString odd = QString::fromUtf8(GetParam()).replace(QStringLiteral("@CANARY@"), canary);
    const QString folder = HomeFile(QStringLiteral("dial") + odd + QStringLiteral("up"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/wendmark");
    const QString settings = folder + QStringLiteral("/my") + odd + QStringLiteral(".cfg");
    // The recorder appends its own path and its arguments, each ended by a zero byte. No argument
    // can hold that byte, so blanks, quotes and line ends within a word stay distinguishable from
    // the gaps between words. Appending keeps the log-in run's words when the log-off run adds its
    // own.
    testing::WriteBytes(program, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" >> \"$0.args\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    testing::WriteBytes(folder + QStringLiteral("/login.cmd"), "online\r\n");
    testing::WriteBytes(folder + QStringLiteral("/bye.cmd"), "");
    RecordingBoxes boxes;
    testing::TestServices services;
    const Program installing = InstallingProgram(folder, settings, boxes, services);
    FakePicker picker;
    BeginDialerHookInstall(installing.programFolder, picker);
    picker.Confirm(installing, program);
    ASSERT_FALSE(picker.open);

    StartTool(QStringLiteral("trumpet"), {folder});
    ASSERT_TRUE(WaitForWindow(QStringLiteral("Trumpet Winsock")));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), QStringLiteral("Trumpet Winsock"),
                   QStringLiteral("Enter"), QStringLiteral("Alt+D"), QStringLiteral("B")}),
              0);
    const QString record = program + QStringLiteral(".args");
    // Log-in gives three words, the program, the settings file and /s; log-off gives two, the
    // program and /e. The sixth, empty entry is what split returns after the last zero byte.
    const QStringList expected = {
        program, settings, QStringLiteral("/s"), program, QStringLiteral("/e"), QString()};
    QDeadlineTimer deadline(kPatienceMs);
    QStringList words;
    // The two runs write at different moments, so a read may find no file or just the first three
    // words; the loop goes on until the whole record matches or time runs out.
    while (words != expected && !deadline.hasExpired()) {
        QThread::msleep(50);
        words = QString::fromUtf8(testing::ReadBytes(record)).split(QChar(0));
    }
    EXPECT_EQ(words, expected);
    // The file would exist if a shell had carried out one of the touch commands in the last
    // parameter.
    EXPECT_FALSE(QFileInfo::exists(canary));
}

INSTANTIATE_TEST_SUITE_P(Characters, DialerQuotingE2e,
                         ::testing::Values(" ", "\" x \"", "'$`;&|%()[],\\",
                                           " \"; touch @CANARY@; $(touch @CANARY@) `touch "
                                           "@CANARY@` )][ \\\"\" '"));

class AutostartInstallE2e : public SimulatedLinkRun {
  protected:
    void SetUp() override {
        // The link starts down so that the timer has no connection to record until the test raises
        // it.
        UseSimulatedLink("down");
        Configure([this](SettingsRecord& settings) { settings.DialerType = Message(264); });
    }
};

// The entry is started as a desktop session starts it, by GLib's launcher.
TEST_F(AutostartInstallE2e, TheEntryStartsTheTimerModeWhichRecordsASession) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) {
        GTEST_SKIP() << "gio is not installed";
    }
    RecordingBoxes boxes;
    testing::TestServices services;
    const Program program =
        InstallingProgram(Home(), HomeFile(QStringLiteral("wendmark.cfg")), boxes, services);
    const QString autostart = HomeFile(QStringLiteral(".config/autostart"));
    ProgramManagerConversation progman(autostart);
    int starts = 0;
    // The callback stands in for starting the program: it counts the call and reports success,
    // since ++starts is 1 or more. The timer seen later therefore comes from the desktop entry and
    // not from the installer.
    InstallStartupItem(
        InstallContextOf(program), progman,
        [&starts](const QString&, const QStringList&, const QString&) { return ++starts > 0; },
        BinDir() + QStringLiteral("/wendmark"));
    EXPECT_EQ(starts, 1);
    const QString entry = autostart + QStringLiteral("/wendmark-timer.desktop");
    ASSERT_TRUE(QFileInfo::exists(entry));

    QProcess launch;
    launch.setProcessEnvironment(Environment());
    // The timer outlives the launcher, so its output must not go to a pipe
    // that closes when the launcher ends.
    launch.setStandardOutputFile(HomeFile(QStringLiteral("launched.txt")));
    // Both streams share one file; opening it for appending keeps the error stream from cutting
    // off what standard output wrote.
    launch.setStandardErrorFile(HomeFile(QStringLiteral("launched.txt")), QIODevice::Append);
    launch.start(gio, {QStringLiteral("launch"), entry});
    ASSERT_TRUE(launch.waitForFinished(kPatienceMs));
    ASSERT_EQ(launch.exitCode(), 0) << ReadHomeFile(QStringLiteral("launched.txt")).toStdString();
    // The timer must be running before the link changes, so that it sees the link go from down to
    // up.
    ASSERT_TRUE(WaitForWindow(TimerTitle()))
        << ReadHomeFile(QStringLiteral("launched.txt")).toStdString();
    SetLink("up");
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    // The link drops only after the log-in line is in the log, which gives the session a start for
    // its end to close.
    SetLink("down");
    ASSERT_TRUE(WaitForLogLine(Message(134)));
    EXPECT_EQ(CountLinesBeginningWith(Message(12)), 1);
}

}  // namespace
}  // namespace wendmark::e2e
