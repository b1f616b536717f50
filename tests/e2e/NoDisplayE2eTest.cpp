// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Runs from a dialer's scripts where there is no desktop: pppd's ip-up.d,
// a NetworkManager dispatcher, cron, ssh.
#include <signal.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

#include "e2e/QuietSupport.h"
#include "support/UnreadableFile.h"

namespace wendmark::e2e {
namespace {

// Runs start, end and timer commands with no display in the environment and judges them by exit
// status, standard error, the log and the files left in the home and runtime folders. Most tests
// call Configure first, then a start and an end with stopped clocks, and compare the resulting
// block with one known price. ReadOnlyLog takes away write access to a file for as long as it
// lives. NoDisplayTimerE2e adds a simulated link, kept in a state file, that a watching process
// follows.
class NoDisplayE2e : public QuietRun {
  protected:
    QString ErrorsSay(int message) const { return Message(message); }
    // Skips the six lines of the log's header, three texts each followed by an empty line. A log
    // with nothing more gives an empty list.
    QStringList Block() const { return LogLines().mid(6); }
    // Expects exactly one session in the log. The times are compared without their last digit, so
    // 17:30:00 to 17:30:09 all pass while the clock runs on during the start of the process. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void ExpectPricedBlock() const {
        const QStringList block = Block();
        ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(block[0].startsWith(Message(13) + QStringLiteral("17:30:0")));
        EXPECT_TRUE(block[1].startsWith(Message(12) + QStringLiteral("18:30:0")));
        EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
    }
};

TEST_F(NoDisplayE2e, QuietPairRecordsAPricedSessionAndLeavesTheWindowSettingsAlone) {
    Configure();
    // The first pair writes the window settings out in full, as any run of
    // the program leaves them; the next pair has nothing to change.
    for (const auto& [arguments, moment] :
         {std::pair{kStart, kTuesdayStart}, {kEnd, kTuesdayEnd}}) {
        const Finished run = RunWithoutDisplay(arguments, moment);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    }
    // The first pair's block has to go, or the log would hold ten lines after the header where
    // ExpectPricedBlock wants five.
    RemoveHomeFile(QStringLiteral("wendmark.log"));
    const QString ini = HomeFile(QStringLiteral("wendmark.ini"));
    const QByteArray iniBefore = ReadHomeFile(QStringLiteral("wendmark.ini"));
    // An old stamp shows any rewrite, even one with the same bytes.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile file(ini);
        // ReadWrite keeps the contents, where WriteOnly alone would empty the file. It must be
        // open for setFileTime to work.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    const Finished start = RunWithoutDisplay(kStart, kTuesdayStart);
    EXPECT_EQ(start.status, 0) << start.errors.toStdString();
    // Success alone is not enough here: a run with nothing to show must also stay silent, since
    // scripts may pass on whatever it prints.
    EXPECT_EQ(start.errors, QString());
    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    EXPECT_EQ(end.errors, QString());
    ExpectPricedBlock();

    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.ini")), iniBefore);
    EXPECT_EQ(QFileInfo(ini).lastModified(), old);
}

// Each of these settings asks for something on the screen. The start has to name its message and
// the live displays, the end its own message, and both still succeed and leave a fully priced
// session.
TEST_F(NoDisplayE2e, WindowsAreTakenAsAcceptedAndNamedOnStandardError) {
    Configure([](SettingsRecord& settings) {
        settings.StartMessage = 1;
        settings.EndMessage = 1;
        settings.ShowWatch = 1;
        settings.AlarmEnabled = 1;
        settings.AlarmMinutes = 30;
    });
    const Finished start = RunWithoutDisplay(kStart, kTuesdayStart);
    EXPECT_EQ(start.status, 0) << start.errors.toStdString();
    EXPECT_TRUE(start.errors.contains(ErrorsSay(kMsgNoDisplayStartMessage)))
        << start.errors.toStdString();
    EXPECT_TRUE(start.errors.contains(ErrorsSay(kMsgNoDisplayLiveDisplays)))
        << start.errors.toStdString();

    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    EXPECT_TRUE(end.errors.contains(ErrorsSay(kMsgNoDisplayEndMessage)))
        << end.errors.toStdString();
    ExpectPricedBlock();
}

// Root may write a file whatever its mode says; the file system's immutable
// flag holds for root too.
class ReadOnlyLog {
  public:
    // Holds the file read-only until the destructor runs. The effective user decides the method,
    // and execute gives 0 only when chattr ran and succeeded, so callers must look at made()
    // before they rely on the protection.
    explicit ReadOnlyLog(QString path) : path_(std::move(path)) {
        if (::geteuid() != 0) {
            made_ = QFile::setPermissions(path_, QFile::ReadOwner);
        } else {
            made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        }
    }
    // The flag has to go first, because an immutable file refuses a change of mode. Such a file
    // cannot be deleted either, so a flag left behind would outlast the test.
    ~ReadOnlyLog() {
        if (::geteuid() == 0) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        }
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool made() const { return made_; }

  private:
    QString path_;
    bool made_ = false;
};

TEST_F(NoDisplayE2e, ReadOnlyLogEndsTheRunsWithItsNameOnStandardError) {
    Configure();
    // Opens a session while the log can still be written, so that the later end has one to close
    // and fails for the log's sake.
    ASSERT_EQ(RunWithoutDisplay(kStart, kTuesdayStart).status, 0);
    const QByteArray before = ReadHomeFile(QStringLiteral("wendmark.log"));
    const ReadOnlyLog readOnly(LogPath());
    if (!readOnly.made()) {
        GTEST_SKIP() << "cannot make the log read-only here (chattr needs e2fsprogs and ext4)";
    }
    for (const QStringList& arguments : {kEnd, kStart}) {
        const Finished run = RunWithoutDisplay(arguments, kTuesdayEnd);
        // Finished starts with -1, which also differs from 0. Without the second check a crash or
        // a run that never ended would count as the expected failure.
        EXPECT_NE(run.status, 0) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(run.status, -1) << "no crash";
        EXPECT_TRUE(run.errors.contains(LogPath())) << run.errors.toStdString();
    }
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.log")), before);
}

// The session is recorded although the window settings cannot be stored:
// the dialer script is told the start went through, the user that the
// windows' places were not kept.
TEST_F(NoDisplayE2e, WindowSettingsThatCannotBeWrittenAreToldButFailNothing) {
    Configure();  // a wendmark.ini that names only the settings file
    const QByteArray before = ReadHomeFile(QStringLiteral("wendmark.ini"));
    const ReadOnlyLog readOnly(HomeFile(QStringLiteral("wendmark.ini")));
    if (!readOnly.made()) {
        GTEST_SKIP() << "cannot make wendmark.ini read-only here (chattr needs e2fsprogs and ext4)";
    }
    // The guard stays in force until the test returns, so both the start and the end run against a
    // wendmark.ini they cannot write.
    const Finished start = RunWithoutDisplay(kStart, kTuesdayStart);
    EXPECT_EQ(start.status, 0) << start.errors.toStdString();
    EXPECT_TRUE(start.errors.contains(Message(kMsgWindowSettingsNotSaved) + QLatin1Char(' ') +
                                      HomeFile(QStringLiteral("wendmark.ini"))))
        << start.errors.toStdString();
    // The warning must not cost the session its log-in line, nor lead to a second one.
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 1);
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.ini")), before);
    // The end that follows finds the session.
    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    ExpectPricedBlock();
}

// A /s killed while it wrote its note of the start moment leaves the note
// cut short: the /e still prices the session from the log, and nothing of
// that writer, nor what killed writers of older versions left, stays in
// the runtime folder.
TEST_F(NoDisplayE2e, NoteCutByAKilledWriterLeavesNothingBehind) {
    Configure();
    const Finished start = RunWithoutDisplay(kStart, kTuesdayStart);
    ASSERT_EQ(start.status, 0) << start.errors.toStdString();
    // The folder comes from the environment the runs are given, so the test looks where the
    // program wrote its note.
    const QString runtime = Environment().value(QStringLiteral("WENDMARK_RUNTIME_DIR"));
    const QStringList notes = QDir(runtime).entryList({QStringLiteral("start-*")}, QDir::Files);
    ASSERT_EQ(notes.size(), 1) << RuntimeFolderEntries().join(u' ').toStdString();
    QFile note(runtime + QLatin1Char('/') + notes.first());
    ASSERT_TRUE(note.open(QIODevice::ReadWrite));
    // Half of the note remains, as if the writer had stopped midway: a note of 40 bytes would keep
    // its first 20.
    ASSERT_TRUE(note.resize(note.size() / 2));
    note.close();
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const QString& name : {notes.first() + QStringLiteral(".new-2147483600"),
                                QStringLiteral("link-start.new-2147483601")}) {
        QFile leftover(runtime + QLatin1Char('/') + name);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("Logged in at 1");
        // The text must reach the file before the stamp is set. Written out only at the close, it
        // would renew the modification time and the file would no longer look old.
        ASSERT_TRUE(leftover.flush());
        ASSERT_TRUE(leftover.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    EXPECT_EQ(end.errors, QString());
    ExpectPricedBlock();
    // Covers the shortened note as well as both leftovers: the end has to clear all three.
    EXPECT_EQ(RuntimeFolderEntries(), QStringList());
}

TEST_F(NoDisplayE2e, EndWithoutOpenSessionSaysSoOnStandardError) {
    Configure();
    const Finished run = RunWithoutDisplay(kEnd, kTuesdayEnd);
    // Exactly 1 is wanted, because a crash would show as -1. Either of two messages is accepted as
    // the explanation.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(Message(155)) || run.errors.contains(Message(162)))
        << run.errors.toStdString();
}

TEST_F(NoDisplayE2e, RunsThatNeedAWindowSaySoAndFail) {
    // The state of the home before the run. Apart from FirstRun, each begins with a full
    // Configure, and the two Settings states then spoil or remove wendmark.cfg.
    enum class Home { FirstRun, Configured, SettingsUnreadable, SettingsMissing };
    struct Case {
        const char* what;
        Home home;
        QStringList arguments;
        int message;
    };
    const Case cases[] = {
        {"first run", Home::FirstRun, kStart, kMsgNoDisplayConfiguration},
        {"unreadable settings", Home::SettingsUnreadable, kEnd, kMsgNoDisplaySettingsFile},
        // wendmark.ini still names the settings file that was moved away.
        {"missing settings, start", Home::SettingsMissing, kStart, kMsgNoDisplaySettingsFile},
        {"missing settings, end", Home::SettingsMissing, kEnd, kMsgNoDisplaySettingsFile},
        {"main window", Home::Configured, {}, kMsgNoDisplayWindow},
        {"history", Home::Configured, {QStringLiteral("/h")}, kMsgNoDisplayWindow},
        {"log viewer", Home::Configured, {QStringLiteral("/v")}, kMsgNoDisplayWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each case, so that no case inherits settings from the one before.
        // The first run depends on finding neither.
        RemoveHomeFile(QStringLiteral("wendmark.ini"));
        RemoveHomeFile(QStringLiteral("wendmark.cfg"));
        if (c.home != Home::FirstRun) {
            Configure();
        }
        if (c.home == Home::SettingsUnreadable) {
            // Comes after Configure, which has to write the file before it can be made unreadable.
            ASSERT_TRUE(MakeUnreadableFile(HomeFile(QStringLiteral("wendmark.cfg"))));
        }
        if (c.home == Home::SettingsMissing) {
            RemoveHomeFile(QStringLiteral("wendmark.cfg"));
        }
        const Finished run = RunWithoutDisplay(c.arguments);
        EXPECT_EQ(run.status, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(Message(c.message))) << run.errors.toStdString();
        // For trouble with the settings the general message is not enough; the user must also
        // learn which file is meant.
        if (c.message == kMsgNoDisplaySettingsFile) {
            EXPECT_TRUE(run.errors.contains(QStringLiteral("wendmark.cfg")))
                << run.errors.toStdString();
        }
    }
    // Checked once after all cases: no refused run, not even a start, may have created a log.
    EXPECT_FALSE(QFile::exists(LogPath()));
}

// The shared libraries that a run loads, from the dynamic loader's own
// account of every file it opens, dlopen included.
QStringList WindowLibrariesLoaded(const QString& loaderTrace) {
    // Matches by substring, so libQt6Print also finds libQt6PrintSupport. A library is listed once
    // at most, however often the trace names it, and an empty list means none was loaded.
    QStringList found;
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6Multimedia", "libQt6Print"}) {
        if (loaderTrace.contains(QLatin1String(library))) {
            found += QLatin1String(library);
        }
    }
    return found;
}

TEST_F(NoDisplayE2e, QuietRunLoadsNoWindowLibrary) {
    Configure();
    QProcessEnvironment traced = NoDisplayEnvironment();
    // The loader writes this trace to standard error, so it arrives in run.errors together with
    // the program's own messages.
    traced.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    for (const QStringList& arguments : {kStart, kEnd}) {
        const Finished run = RunIn(traced, arguments);
        EXPECT_EQ(run.status, 0);
        // Guards the next check: without a trace the search would find no window library either,
        // and the test would pass for nothing.
        EXPECT_TRUE(run.errors.contains(QStringLiteral("libQt6Core")))
            << "the loader's trace is missing";
        EXPECT_EQ(WindowLibrariesLoaded(run.errors), QStringList());
    }

    // The same trace sees the window libraries once a window is shown.
    Configure([](SettingsRecord& settings) {
        settings.StartMessage = 1;
        // The message closes itself when its countdown ends, so RunIn can wait for the run without
        // anyone pressing a key.
        settings.MessageSeconds = 1;
    });
    QProcessEnvironment withDisplay = Environment();
    withDisplay.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const Finished shown = RunIn(withDisplay, kStart);
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(WindowLibrariesLoaded(shown.errors).contains(QStringLiteral("libQt6Widgets")));
}

class NoDisplayTimerE2e : public NoDisplayE2e {
  protected:
    // The link must read as down before any program starts, or a watcher could begin with a
    // session nobody asked for. The variable is set in the test's own process, so TearDown has to
    // unset it before other tests run there.
    void SetUp() override {
        linkFile_ = HomeFile(QStringLiteral("link.state"));
        SetLink("down");
        qputenv("WENDMARK_RAS_SIM", linkFile_.toUtf8());
        Configure([this](SettingsRecord& settings) {
            settings.DialerType = Message(kMsgDialUpNetworking);
            settings.ShowWatch = 1;
        });
    }
    void TearDown() override { qunsetenv("WENDMARK_RAS_SIM"); }
    void SetLink(const QByteArray& state) const {
        QFile file(linkFile_);
        // WriteOnly empties the file first, so it holds one state at a time and not a history of
        // them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(state + "\n");
    }
    // Signal 0 delivers nothing and only asks whether the process exists. The successor is not a
    // QProcess of this test, so it cannot be waited for in the usual way. The question is put
    // every 50 ms until the deadline, and once more for the result.
    static bool WaitForPidGone(qint64 pid) {
        QDeadlineTimer deadline(kPatienceMs);
        while (::kill(static_cast<pid_t>(pid), 0) == 0 && !deadline.hasExpired()) {
            QThread::msleep(50);
        }
        return ::kill(static_cast<pid_t>(pid), 0) != 0;
    }

    QString linkFile_;
};

TEST_F(NoDisplayTimerE2e, WatchesRecordsHandsOverAndEndsOnSigterm) {
    QProcess& first = StartWithoutDisplay({QStringLiteral("/w")});
    const qint64 firstPid = WaitForTimerPidOtherThan(0);
    // The process that reports itself as the timer must be the very one started here, since the
    // handover below is judged by a change of this number.
    ASSERT_EQ(firstPid, first.processId());

    SetLink("up");
    // Waits for the log-in line before the link drops again; a quick up and down might otherwise
    // pass unnoticed.
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    SetLink("down");
    ASSERT_TRUE(WaitForLogLine(Message(134)));
    // The successor closes this one, as it would close its timer window.
    const qint64 successor = WaitForTimerPidOtherThan(firstPid);
    ASSERT_NE(successor, 0);
    ASSERT_TRUE(first.waitForFinished(kPatienceMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    // Left to its default action, SIGTERM would end the process with no chance to tidy up. The
    // empty runtime folder below shows that it is handled.
    ASSERT_EQ(::kill(static_cast<pid_t>(successor), SIGTERM), 0);
    EXPECT_TRUE(WaitForPidGone(successor));
    EXPECT_EQ(RuntimeFolderEntries(), QStringList());
    // Neither the handover nor the signal may record the same session a second time.
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 1);
}

}  // namespace
}  // namespace wendmark::e2e
