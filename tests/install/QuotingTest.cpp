// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Paths with the characters that a shell or a command parser treats
// specially go through the hook lines and the autostart entry and come back
// as the very words they were, and start nothing else.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "core/install/CommandLineText.h"
#include "core/install/DialerHooks.h"
#include "core/install/StartupItem.h"
#include "core/platform/ProgramManager.h"
#include "install/InstallSupport.h"
#include "trumpet/DialerScript.h"

namespace wendmark {
namespace {

using testing::EntryValue;
using testing::InstallProgram;
using testing::ReadBytes;
using testing::ReadDesktopExec;
using testing::WriteBytes;

// Each case builds a program folder, settings path and executable path out of one awkward run of
// characters, then checks that what the install code writes from them splits back into the same
// words. SetUp makes the paths. The tests pass them through the dialer hook lines, through script
// files on disk and through the desktop entry, each read back by a separate reader, and finally
// through a real launch with gio. The Commands case also carries text that would create a canary
// file if something ran it. A last test checks the joining and splitting of command lines without
// these paths.
struct QuotingCase {
    const char* name;
    const char* characters;
};

class Quoting : public ::testing::TestWithParam<QuotingCase> {
  protected:
    void SetUp() override {
        // The marker becomes a full path here because the temporary folder is only known at run
        // time.
        const QString odd =
            QString::fromUtf8(GetParam().characters).replace(QStringLiteral("@CANARY@"), Canary());
        const QString folder =
            setup.folder.file(QStringLiteral("dial") + odd + QStringLiteral("up"));
        // In the Commands case the canary's path brings slashes into the name, so one name turns
        // into several nested folders, which mkpath creates together. The settings file itself is
        // never made, as its path is only compared as text.
        ASSERT_TRUE(QDir().mkpath(folder));
        setup.program.programFolder = folder;
        setup.program.settings.SettingsFilePath =
            folder + QStringLiteral("/my") + odd + QStringLiteral(".cfg");
        executable = folder + QStringLiteral("/wendmark");
    }
    QString Canary() const { return setup.folder.file(QStringLiteral("canary")); }
    QString Folder() const { return setup.program.programFolder; }
    QString Settings() const { return setup.program.settings.SettingsFilePath; }
    // The autostart entry that installing the timer item writes.
    QString InstallEntry() {
        ProgramManagerConversation progman(autostart.path());
        // The start function reports success without starting anything, so installing leaves just
        // the entry file behind.
        InstallStartupItem(
            InstallContextOf(setup.program), progman,
            [](const QString&, const QStringList&, const QString&) { return true; }, executable);
        return QString::fromUtf8(
            ReadBytes(autostart.file(QStringLiteral("wendmark-timer.desktop"))));
    }

    InstallProgram setup;
    TempFolder autostart;
    QString executable;
};

// The log-in line carries the settings path and "/s", while the bye line carries only "/e".
// IsHookLine must still recognise both from the executable's path, however that path was quoted.
TEST_P(Quoting, TheStandInDialerReadsTheHookLinesBackWordForWord) {
    const HookCommand command{executable, Settings()};
    const QString logIn = HookLine(HookPhase::LogIn, command);
    const QString bye = HookLine(HookPhase::Bye, command);
    EXPECT_EQ(trumpet::ExecCommand(logIn),
              (QStringList{executable, Settings(), QStringLiteral("/s")}));
    EXPECT_EQ(trumpet::ExecCommand(bye), (QStringList{executable, QStringLiteral("/e")}));
    EXPECT_TRUE(IsHookLine(logIn, executable));
    EXPECT_TRUE(IsHookLine(bye, executable));
}

// The scripts as files, in the encoding the hooking writes them in, read
// by the stand-in dialer as it reads them when it connects and hangs up.
TEST_P(Quoting, TheStandInDialerRunsTheHookedScriptFilesWordForWord) {
    const HookCommand command{executable, Settings()};
    const QString logIn = Folder() + QStringLiteral("/login.cmd");
    const QString bye = Folder() + QStringLiteral("/bye.cmd");
    // One script already has a line and the other is empty, so hooking is tried on both. The
    // existing "dial" line must not show up among the exec commands read back.
    WriteBytes(logIn, "dial\r\n");
    WriteBytes(bye, "");
    ASSERT_TRUE(HookScriptFile(logIn, HookPhase::LogIn, command, nullptr));
    ASSERT_TRUE(HookScriptFile(bye, HookPhase::Bye, command, nullptr));
    EXPECT_EQ(trumpet::ExecCommands(logIn),
              (QList<QStringList>{{executable, Settings(), QStringLiteral("/s")}}));
    EXPECT_EQ(trumpet::ExecCommands(bye), (QList<QStringList>{{executable, QStringLiteral("/e")}}));
}

TEST_P(Quoting, TheAutostartEntryReadsBackAsTheTimerCommand) {
    const QString entry = InstallEntry();
    const std::optional<QStringList> words =
        ReadDesktopExec(EntryValue(entry, QStringLiteral("Exec")));
    ASSERT_TRUE(words) << entry.toStdString();
    // A program whose path holds "%" is started through env.
    const QStringList started = executable.contains(QLatin1Char('%'))
                                    ? QStringList{QStringLiteral("env"), executable}
                                    : QStringList{executable};
    EXPECT_EQ(*words, started + QStringList({Settings(), QStringLiteral("/w")}));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Name")), QStringLiteral("Wendmark Timer"));
}

// The desktop's own launcher starts the entry: a stand-in at the program's
// path writes down the folder it runs in and the words it was given.
TEST_P(Quoting, GioLaunchStartsExactlyTheTimerCommandAndNothingElse) {
    // The test needs the real launcher, so it is skipped where gio is absent.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) {
        GTEST_SKIP() << "gio is not installed";
    }
    // The record appears whole or not at all.
    WriteBytes(executable,
               "#!/bin/sh\nprintf '%s\\0' \"$(pwd -P)\" \"$0\" \"$@\" > \"$ARGS_OUT.new\"\n"
               "mv \"$ARGS_OUT.new\" \"$ARGS_OUT\"\n");
    QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString entry = autostart.file(QStringLiteral("wendmark-timer.desktop"));
    InstallEntry();
    const QString out = setup.folder.file(QStringLiteral("args"));
    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ARGS_OUT"), out);
    launch.setProcessEnvironment(environment);
    // The launcher runs in a different folder from the program's, so the recorded folder shows
    // that the entry's own Path was used.
    launch.setWorkingDirectory(setup.folder.path());
    launch.start(gio, {QStringLiteral("launch"), entry});
    ASSERT_TRUE(launch.waitForFinished(10000));
    ASSERT_EQ(launch.exitCode(), 0)
        << launch.readAllStandardError().toStdString() << ReadBytes(entry).toStdString();
    // The launcher can return before the started program has written its record, so the test polls
    // for up to ten seconds.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(out) && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    QStringList words = QString::fromUtf8(ReadBytes(out)).split(QChar(0));
    ASSERT_FALSE(words.isEmpty());
    // The NUL after the last word leaves an empty piece at the end: "a", NUL, "b", NUL splits into
    // "a", "b" and "".
    words.removeLast();
    // The script records its folder with "pwd -P", which resolves symbolic links, hence the
    // canonical path here. For a path with "%", env replaces itself with the program and so does
    // not appear among the words.
    EXPECT_EQ(words, (QStringList{QDir(Folder()).canonicalPath(), executable, Settings(),
                                  QStringLiteral("/w")}));
    EXPECT_FALSE(QFileInfo::exists(Canary()));
}

// The Commands case tries a closing quote with a semicolon, a "$()" and backticks for a shell,
// "%f" for the Exec key and ")][AddItem(" for Program Manager. The last argument names the tests,
// since the raw characters would not do as test names.
INSTANTIATE_TEST_SUITE_P(
    Characters, Quoting,
    ::testing::Values(QuotingCase{"Blank", " "}, QuotingCase{"DoubleQuote", "\""},
                      QuotingCase{"SingleQuote", "'"}, QuotingCase{"Dollar", "$"},
                      QuotingCase{"Backtick", "`"}, QuotingCase{"Semicolon", ";"},
                      QuotingCase{"Ampersand", "&"}, QuotingCase{"Bar", "|"},
                      QuotingCase{"Percent", "%"}, QuotingCase{"Parentheses", "()"},
                      QuotingCase{"Brackets", "[]"}, QuotingCase{"Comma", ","},
                      QuotingCase{"Backslash", "\\"}, QuotingCase{"Accent", "é"},
                      QuotingCase{"QuotesAtTheEnds", "\" x \""},
                      QuotingCase{"Commands",
                                  " \"; touch @CANARY@; $(touch @CANARY@) `touch "
                                  "@CANARY@` %f )][AddItem(x,y)] \\\"\" '"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineText, WordsComeBackThroughSplitCommand) {
    const QStringList words = {QStringLiteral("\""),       QStringLiteral("\"\""),
                               QStringLiteral("a\"b c"),   QStringLiteral(" lead"),
                               QStringLiteral("trail\" "), QStringLiteral("plain")};
    // The second word "x" shows whether a quote was closed properly: if it were left open, "x"
    // would be drawn into the word before it.
    for (const QString& word : words) {
        EXPECT_EQ(SplitCommandLine(JoinCommandLine({word, QStringLiteral("x")})),
                  (QStringList{word, QStringLiteral("x")}))
            << JoinCommandLine({word}).toStdString();
    }
    // Words that need no quoting are written bare.
    EXPECT_EQ(JoinCommandLine({QStringLiteral("/usr/bin/wendmark"), QStringLiteral("/w")}),
              QStringLiteral("/usr/bin/wendmark /w"));
}

}  // namespace
}  // namespace wendmark
