// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/log/SessionLog.h"
#include "core/platform/Cp1252.h"
#include "core/platform/RuntimeFolder.h"
#include "core/platform/TextFile.h"
#include "log/TestProgram.h"
#include "support/FileContents.h"
#include "support/OrdinaryUser.h"

namespace wendmark {
namespace {

using testing::TestProgram;

// The line that AppendLogInLine must produce for 17:45:09 and "Tuesday, 15 December 2026". Tests
// also put it into a log by hand to stand for an open session, so the wording has to match in both
// uses.
const QString kLogIn = QStringLiteral("Logged in at 17:45:09 on Tuesday, 15 December 2026");
// A session that was closed properly: the total is written and an empty line ends the block. After
// the six header lines its lines have the indexes 6 to 10, which is why tests of an added comment
// look from index 10.
const QStringList kEndedBlock = {
    QStringLiteral("Logged in at 10:00:00 on Monday, 14 December 2026"),
    QStringLiteral("Logged off at 10:05:00 on Monday, 14 December 2026"),
    QStringLiteral("Duration =  5 min"), QStringLiteral("Total:  0 Dollars"), QString()};

// Gives each test its own temporary folder and program. The logs folder is not made here, so a
// test that writes no log starts with neither the folder nor the file.
class SessionLogTest : public ::testing::Test {
  protected:
    SessionLogTest() {
        logPath = dir.path() + QStringLiteral("/logs/wendmark.log");
        test.program.settings.LogFilePath = logPath;
    }

    // The six lines that a new log begins with. Tests skip them with mid(6), so those indexes have
    // to change together with this list.
    QStringList Header() const {
        return {QStringLiteral("Wendmark -  session log; the program reads these lines back, so "
                               "edit them with care"),
                QString(),
                QStringLiteral("Sessions"),
                QString(),
                QStringLiteral("----"),
                QString()};
    }
    // Replaces the whole log and makes its folder first. A failed assertion leaves this helper but
    // not the test that called it, so the test then runs on without the expected log.
    void WriteLog(const QStringList& lines) {
        QDir().mkpath(dir.path() + QStringLiteral("/logs"));
        ASSERT_TRUE(ReplaceTextLines(logPath, lines));
    }
    QStringList LogLines() const { return testing::FileLines(logPath); }
    QByteArray LogBytes() const { return testing::FileBytes(logPath); }
    // Collects the text of each box recorded so far, oldest first, so that one comparison checks
    // both the wording and the number of boxes.
    QStringList LastBoxTexts() const {
        QStringList texts;
        for (const auto& box : test.boxes.shown) {
            texts.append(box.text);
        }
        return texts;
    }

    QTemporaryDir dir;
    TestProgram test;
    QString logPath;
};

// The logs folder does not exist yet, so PrepareSessionStart has to make it along with the header.
// The title is added after that and before the log-in line, which is the order the lines must have
// in the file.
TEST_F(SessionLogTest, FirstStartCreatesFolderHeaderAndLogInLine) {
    int created = 0;
    // The second argument is called when a log is begun. The counter shows that this happens once,
    // although three calls write to the file.
    SessionLog log(LogContextOf(test.program), [&created] { ++created; });
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    log.AppendTitleLine(QStringLiteral("Mail"));
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("17:45:09"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(LogLines(), Header() + (QStringList{QStringLiteral("Title = Mail"), kLogIn}));
    // Lines end in CR LF, and no empty line follows a log-in line while its session is open.
    EXPECT_TRUE(LogBytes().endsWith("2026\r\n"));
}

// The setting says WENDMARK.LOG while the disk holds wendmark.log. Path() must give the name found
// on the disk, or later writes would go to a second file.
TEST_F(SessionLogTest, NameIsFoundWithoutRegardToCase) {
    WriteLog(Header());
    test.program.settings.LogFilePath = dir.path() + QStringLiteral("/logs/WENDMARK.LOG");
    SessionLog log(LogContextOf(test.program));
    EXPECT_TRUE(log.LogExists());
    EXPECT_EQ(log.Path(), logPath);
}

// A log-in line with nothing after it means that the last session was never ended. The next start
// closes it with "Interrupted" and an empty line before its own line is added.
TEST_F(SessionLogTest, StartAfterAnOpenSessionMarksItInterrupted) {
    WriteLog(Header() + QStringList{kLogIn});
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("18:00:00"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    const QStringList expected = {
        kLogIn, QStringLiteral("Interrupted"), QString(),
        QStringLiteral("Logged in at 18:00:00 on Tuesday, 15 December 2026")};
    EXPECT_EQ(LogLines(), Header() + expected);
}

TEST_F(SessionLogTest, StartAfterAnEditedLastLineKeepsItsOwnLine) {
    WriteLog(Header());
    // The text is appended as raw bytes because the log must end in the middle of a line here, as
    // an editor may leave it.
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("note without line end");
    file.close();
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("17:45:09"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    // Without the added line end the log-in text would be glued to the note and could not be read
    // back. No "Interrupted" appears, since no session was open.
    EXPECT_EQ(LogLines().mid(6), (QStringList{QStringLiteral("note without line end"), kLogIn}));
}

// The search for the open session has to pass over the comment below the log-in line and must not
// take the ended session above it. The parts are then filled from the parsed line, using the
// program's formats.
TEST_F(SessionLogTest, OpenSessionIsReadBackPastTitleAndComment) {
    WriteLog(Header() + kEndedBlock +
             QStringList{QStringLiteral("Title = Mail"), kLogIn, QStringLiteral("Comment = slow"),
                         QString()});
    SessionLog log(LogContextOf(test.program));
    LogInStart logIn;
    ASSERT_EQ(log.CheckOpenSession(&logIn), LogOutcome::Done);
    SessionTimes start;
    FillStartFromLogIn(start, logIn, test.program.formats);
    EXPECT_EQ(start.startTimeText, QStringLiteral("17:45:09"));
    EXPECT_EQ(start.startDateText, QStringLiteral("Tuesday, 15 December 2026"));
    EXPECT_EQ(start.startHour, QStringLiteral("17"));
    EXPECT_EQ(start.startMinute, QStringLiteral("45"));
    EXPECT_EQ(start.startSecond, QStringLiteral("09"));
    EXPECT_EQ(start.startYear, QStringLiteral("2026"));
    // 2026 is not a leap year, so 15 December is day 334 + 15 = 349.
    EXPECT_EQ(start.startDayOfYear, QStringLiteral("349"));
    // Weekdays count from Sunday as 1, so Tuesday is 3. Qt's own dayOfWeek() would give 2.
    EXPECT_EQ(start.startWeekday, 3);
    // The blank line after the comment is gone; the end follows directly.
    EXPECT_TRUE(LogBytes().endsWith("Comment = slow\r\n"));
}

// CheckOpenSession comes first because it also drops the empty line below the log-in line; the
// log-off line then follows directly.
TEST_F(SessionLogTest, SessionEndWritesTheBlock) {
    WriteLog(Header() + QStringList{kLogIn, QString()});
    test.program.settings.CurrencyName = QStringLiteral("Dollars");
    SessionLog log(LogContextOf(test.program));
    LogInStart logIn;
    ASSERT_EQ(log.CheckOpenSession(&logIn), LogOutcome::Done);
    const QDateTime end(QDate(2026, 12, 15), QTime(18, 47, 14));
    // 18:47:14 less 17:45:09 is 3725 seconds, that is 1 hr 2 min and 5 sec. The total is 12.50 +
    // 1.01 = 13.51. The access charge is passed as text with its own leading space, which makes
    // the double space after the equals sign.
    ASSERT_EQ(log.AppendSessionEnd(end, 3725, 12.5, QStringLiteral(" 1.01"), std::nullopt),
              LogOutcome::Done);
    EXPECT_EQ(
        LogLines().mid(6),
        (QStringList{kLogIn, QStringLiteral("Logged off at 18:47:14 on Tuesday, 15 December 2026"),
                     QStringLiteral("Duration =  1 hr 2 min and 5 sec"),
                     QStringLiteral("Phone charge =  12.50 Dollars"),
                     QStringLiteral("Access charge =  1.01 Dollars"),
                     QStringLiteral("Total:  13.51 Dollars"), QString()}));
}

// With a phone charge of 0 the separate charge lines are left out and the total stands alone. A
// duration of 0 seconds leaves nothing after "Duration = ". The total has one space because
// amounts between 0 and 1 carry no leading space.
TEST_F(SessionLogTest, OnlyOneAmountGivesOnlyTheTotal) {
    WriteLog(Header() + QStringList{kLogIn});
    SessionLog log(LogContextOf(test.program));
    const QDateTime end(QDate(2026, 12, 15), QTime(17, 45, 9));
    ASSERT_EQ(log.AppendSessionEnd(end, 0, 0.0, QStringLiteral("0.05"), std::nullopt),
              LogOutcome::Done);
    // Index 8 skips the six header lines, the log-in line and the log-off line.
    EXPECT_EQ(LogLines().mid(8), (QStringList{QStringLiteral("Duration = "),
                                              QStringLiteral("Total: 0.05 Dollars"), QString()}));
}

// Three logs without an open session: just the header, a session that ended and one marked as
// interrupted. The last two end in an empty line that a successful check would remove, so
// comparing the bytes shows that a refusal writes nothing.
TEST_F(SessionLogTest, EndWithoutOpenSessionIsRefusedAndChangesNothing) {
    for (const QStringList& lines :
         {Header(), Header() + kEndedBlock,
          Header() + QStringList{kLogIn, QStringLiteral("Interrupted"), QString()}}) {
        WriteLog(lines);
        const QByteArray before = LogBytes();
        // The fixture lives through all three rounds, so the boxes are cleared to let each round
        // count its own.
        test.boxes.shown.clear();
        SessionLog log(LogContextOf(test.program));
        LogInStart logIn;
        EXPECT_EQ(log.CheckOpenSession(&logIn), LogOutcome::NoOpenSession);
        EXPECT_EQ(LogBytes(), before);
        ASSERT_EQ(test.boxes.shown.size(), 1);
        EXPECT_EQ(test.boxes.shown.first().text, QStringLiteral("No session is open."));
        EXPECT_EQ(test.boxes.shown.first().title, QStringLiteral("Wendmark"));
        EXPECT_EQ(test.boxes.shown.first().icon, MessageIcon::Critical);
    }
}

// Asking for the end of a session must not create a log. The user is told the full path that was
// looked for.
TEST_F(SessionLogTest, EndWithoutLogNamesThePath) {
    SessionLog log(LogContextOf(test.program));
    LogInStart logIn;
    EXPECT_EQ(log.CheckOpenSession(&logIn), LogOutcome::MissingLog);
    EXPECT_EQ(LastBoxTexts(), QStringList{QStringLiteral("The log file ") + logPath +
                                          QStringLiteral(" cannot be found.")});
    EXPECT_FALSE(QFile::exists(logPath));
}

// The empty line that closes the block has to stay last, since it separates this session from the
// next. The comment therefore takes index 10 and the empty line moves to 11.
TEST_F(SessionLogTest, EndCommentStandsBeforeTheBlankLine) {
    WriteLog(Header() + kEndedBlock);
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.AppendEndComment(QStringLiteral("slow line")), LogOutcome::Done);
    EXPECT_EQ(LogLines().mid(10), (QStringList{QStringLiteral("Comment = slow line"), QString()}));
    // The rewrite goes through a scratch file beside the log, and nothing of it may remain
    // afterwards.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/logs/~endmark.tmp")));
}

TEST_F(SessionLogTest, RewriteKeepsBytesItDoesNotChange) {
    QByteArray bytes = EncodeWindows1252(JoinLines(Header()));
    // The byte e9 is a letter in Windows-1252, while 81 and 8d have no character assigned there. A
    // strict decoder would replace those two and the rewrite would damage the log.
    bytes += "caf\xe9 \x81\x8d\r\n";
    QDir().mkpath(dir.path() + QStringLiteral("/logs"));
    ASSERT_TRUE(ReplaceFileDurably(logPath, bytes));
    SessionLog log(LogContextOf(test.program));
    // The callback changes no line, so any difference in the bytes would come from decoding and
    // encoding alone.
    ASSERT_EQ(log.RewriteLog([](QStringList&) {}), LogOutcome::Done);
    EXPECT_EQ(LogBytes(), bytes);
}

// The number is written behind a fixed zero and is not padded to a width: the ninth backup is
// logbak09.log and the tenth logbak010.log.
TEST_F(SessionLogTest, BackupsAreNumberedWithALeadingZeroBesideTheLog) {
    WriteLog(Header());
    // The current folder is not where the backups go.
    const QString previous = QDir::currentPath();
    // The current folder is moved to the parent of the logs folder. A backup made under a relative
    // name would land there, and the last check would find it.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    SessionLog log(LogContextOf(test.program));
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        QString made;
        ASSERT_EQ(log.MakeBackup(&made), LogOutcome::Done);
        names.append(QFileInfo(made).fileName());
    }
    // The current folder belongs to the whole process, so it is put back before the fixture
    // removes its temporary folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(names.first(), QStringLiteral("logbak01.log"));
    EXPECT_EQ(names.at(8), QStringLiteral("logbak09.log"));
    EXPECT_EQ(names.last(), QStringLiteral("logbak010.log"));
    QByteArray copy;
    ASSERT_TRUE(ReadFileBytes(dir.path() + QStringLiteral("/logs/logbak010.log"), &copy));
    EXPECT_EQ(copy, LogBytes());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/logbak01.log")));
}

// A folder is made under the log's own name. The three calls fail independently and show one box
// each, so a caller that goes on after a failure still gets an answer at each step.
TEST_F(SessionLogTest, LogPathThatIsAFolderIsReportedAtEveryStep) {
    QDir().mkpath(logPath);
    SessionLog log(LogContextOf(test.program));
    EXPECT_EQ(log.PrepareSessionStart(), LogOutcome::FileFailure);
    EXPECT_EQ(log.AppendLogInLine(QStringLiteral("1"), QStringLiteral("2")),
              LogOutcome::FileFailure);
    EXPECT_EQ(log.RewriteLog([](QStringList&) {}), LogOutcome::FileFailure);
    ASSERT_EQ(test.boxes.shown.size(), 3);
    for (const auto& box : test.boxes.shown) {
        EXPECT_TRUE(box.text.startsWith(logPath)) << box.text.toStdString();
        EXPECT_EQ(box.icon, MessageIcon::Critical);
    }
    EXPECT_TRUE(QFileInfo(logPath).isDir());
}

// Root may write read-only files, so as root the checks run in a child
// that has become an ordinary user.
bool BecomeOrdinaryUser(const QString& folder) {
    constexpr uid_t kNobody = 65534;
    const QByteArray native = QFile::encodeName(folder);
    // The folders and the log change owner together. If one were left with root, the later refusal
    // could come from that and not from the log's own read-only mode.
    for (const QString& path : {folder, folder + QStringLiteral("/logs"),
                                folder + QStringLiteral("/logs/wendmark.log")}) {
        if (::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) {
            return false;
        }
    }
    // The group has to be changed first: once the user id is given up, the process may no longer
    // change its group.
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// The folder stays writable, so replacing the log through a scratch file would be possible. The
// read-only mode of the log itself must be enough to refuse both the start and the comment.
TEST_F(SessionLogTest, ReadOnlyLogIsLeftAsItWas) {
    WriteLog(Header() + QStringList{kLogIn});
    const QByteArray before = LogBytes();
    QFile::setPermissions(logPath, QFileDevice::ReadOwner);
    // The checks are kept in one callable because they may run in another process. The boxes they
    // count are recorded in that process, so the count has to be made inside as well.
    auto check = [&] {
        SessionLog log(LogContextOf(test.program));
        EXPECT_EQ(log.PrepareSessionStart(), LogOutcome::FileFailure);
        EXPECT_EQ(log.AppendEndComment(QStringLiteral("x")), LogOutcome::FileFailure);
        EXPECT_EQ(test.boxes.shown.size(), 2);
        EXPECT_EQ(LogBytes(), before);
    };
    testing::CheckAsOrdinaryUser([this] { return BecomeOrdinaryUser(dir.path()); }, check);
    // The bytes are compared again from here, since the file is what both processes share.
    EXPECT_EQ(LogBytes(), before);
}

// The tail is given as bytes and not as lines, so that a case can stop inside a line. The name
// becomes part of the test's name and may hold only characters that googletest accepts there.
struct EndCase {
    const char* name;
    QByteArray tail;       // the log's bytes after its header
    QStringList expected;  // its lines after the header once the next session has begun
};

// The line that AppendLogInLine adds in the test below; the expected lists close with it.
const QString kNextLogIn = QStringLiteral("Logged in at 18:00:00 on Tuesday, 15 December 2026");

// Joins the log fixture with a parameter, so that a case runs with a fresh folder and the same
// helpers as the plain tests.
class LogEndBeforeTheNextBlock : public SessionLogTest,
                                 public ::testing::WithParamInterface<EndCase> {};

// PrepareSessionStart has to repair the end of the log before the new line is added. A finished
// session gets its missing empty line, and an unfinished one gets "Interrupted" and an empty line.
// In both cases a cut line is first given its line end.
TEST_P(LogEndBeforeTheNextBlock, IsPutRightFirst) {
    WriteLog(Header());
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(GetParam().tail);
    file.close();
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("18:00:00"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    EXPECT_EQ(LogLines().mid(6), GetParam().expected);
    EXPECT_TRUE(LogBytes().endsWith("2026\r\n"));
}

// These four lines are what kFinished splits into. They are written out on their own so that the
// expected lists do not depend on the splitting under test.
const QString kOff = QStringLiteral("Logged off at 10:05:00 on Monday, 14 December 2026");
const QString kDuration = QStringLiteral("Duration =  5 min");
const QString kTotal = QStringLiteral("Total:  0 Dollars");
const QString kMonday = QStringLiteral("Logged in at 10:00:00 on Monday, 14 December 2026");
// The last line has no line end here; a case adds what it needs, such as "\r\n" or a comment.
const QByteArray kFinished =
    "Logged in at 10:00:00 on Monday, 14 December 2026\r\n"
    "Logged off at 10:05:00 on Monday, 14 December 2026\r\nDuration =  5 min\r\nTotal:  0 Dollars";

// The total decides whether a session is finished. A log torn after the duration is still marked
// "Interrupted", although its log-off line is whole, while a comment below the total leaves the
// session finished. A torn line such as "Logged off at 10:0" is kept as it stands.
INSTANTIATE_TEST_SUITE_P(
    Tails, LogEndBeforeTheNextBlock,
    ::testing::Values(
        EndCase{"FinishedWithoutLineEnd",
                kFinished,
                {kMonday, kOff, kDuration, kTotal, QString(), kNextLogIn}},
        EndCase{"FinishedWithoutEmptyLine",
                kFinished + "\r\n",
                {kMonday, kOff, kDuration, kTotal, QString(), kNextLogIn}},
        EndCase{"CommentAfterTheTotal",
                kFinished + "\r\nComment = ok",
                {kMonday, kOff, kDuration, kTotal, QStringLiteral("Comment = ok"), QString(),
                 kNextLogIn}},
        EndCase{"OpenWithoutLineEnd",
                "Logged in at 10:00:00 on Monday, 14 December 2026",
                {kMonday, QStringLiteral("Interrupted"), QString(), kNextLogIn}},
        EndCase{"OpenWithAComment",
                "Logged in at 10:00:00 on Monday, 14 December 2026\r\n"
                "Comment = slow\r\n",
                {kMonday, QStringLiteral("Comment = slow"), QStringLiteral("Interrupted"),
                 QString(), kNextLogIn}},
        EndCase{"EndTornInItsLogOffLine",
                "Logged in at 10:00:00 on Monday, 14 December 2026\r\nLogged off at 10:0",
                {kMonday, QStringLiteral("Logged off at 10:0"), QStringLiteral("Interrupted"),
                 QString(), kNextLogIn}},
        EndCase{"EndTornAfterTheDuration",
                "Logged in at 10:00:00 on Monday, 14 December 2026\r\n"
                "Logged off at 10:05:00 on Monday, 14 December 2026\r\nDuration =  5 min\r\n",
                {kMonday, kOff, kDuration, QStringLiteral("Interrupted"), QString(), kNextLogIn}},
        EndCase{"InterruptedMarkWithoutEmptyLine",
                "Logged in at 10:00:00 on Monday, 14 December 2026\r\nInterrupted",
                {kMonday, QStringLiteral("Interrupted"), QString(), kNextLogIn}}),
    [](const auto& info) { return std::string(info.param.name); });

// The log-in line is readable without its line end, so the session counts as open. The end must
// supply the missing line end, or the log-off text would be joined to the log-in line.
TEST_F(SessionLogTest, EndAfterALogInLineWithoutLineEndStartsItsOwnLine) {
    WriteLog(Header());
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(kLogIn.toLatin1());
    file.close();
    SessionLog log(LogContextOf(test.program));
    LogInStart logIn;
    ASSERT_EQ(log.CheckOpenSession(&logIn), LogOutcome::Done);
    const QDateTime end(QDate(2026, 12, 15), QTime(18, 0, 0));
    ASSERT_EQ(log.AppendSessionEnd(end, 60, 0.0, QStringLiteral("0"), std::nullopt),
              LogOutcome::Done);
    const QStringList lines = LogLines().mid(6);
    // Log-in, log-off, duration, total and the closing empty line make five. With both amounts 0
    // there are no separate charge lines.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], kLogIn);
    EXPECT_EQ(lines[1], QStringLiteral("Logged off at 18:00:00 on Tuesday, 15 December 2026"));
}

// A file of 0 bytes exists but has no header. The end of a session finds nothing open and leaves
// the file empty, while a start writes the header and reports a created log, just as if there had
// been no file.
TEST_F(SessionLogTest, AnEmptyLogIsStartedLikeANewOne) {
    WriteLog({});
    ASSERT_EQ(QFileInfo(logPath).size(), 0);
    SessionLog noEnd(LogContextOf(test.program));
    LogInStart logIn;
    EXPECT_EQ(noEnd.CheckOpenSession(&logIn), LogOutcome::NoOpenSession);
    EXPECT_EQ(QFileInfo(logPath).size(), 0);
    int created = 0;
    SessionLog log(LogContextOf(test.program), [&created] { ++created; });
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("17:45:09"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    EXPECT_EQ(LogLines(), Header() + QStringList{kLogIn});
    EXPECT_EQ(created, 1);
}

// A name without a folder is joined to the program's folder. The last check makes sure that it was
// not resolved against the current folder, which depends on where the program was launched.
TEST_F(SessionLogTest, ABareLogNameIsAFileOfTheProgramFolder) {
    test.program.programFolder = dir.path();
    test.program.settings.LogFilePath = QStringLiteral("mylog.log");
    SessionLog log(LogContextOf(test.program));
    EXPECT_EQ(log.Path(), dir.path() + QStringLiteral("/mylog.log"));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/mylog.log")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("mylog.log"))));
}

// A link already stands under the name of the scratch file that a rewrite uses. Opening that name
// for writing would overwrite the link's target, so the target is read back after the comment has
// been added.
TEST_F(SessionLogTest, AScratchLinkPlantedBesideTheLogIsNeverFollowed) {
    WriteLog(Header() + kEndedBlock);
    const QString victim = dir.path() + QStringLiteral("/victim");
    QFile out(victim);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("precious");
    out.close();
    ASSERT_TRUE(QFile::link(victim, dir.path() + QStringLiteral("/logs/~endmark.tmp")));
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.AppendEndComment(QStringLiteral("fine")), LogOutcome::Done);
    QByteArray kept;
    ASSERT_TRUE(ReadFileBytes(victim, &kept));
    EXPECT_EQ(kept, QByteArray("precious"));
    // If the link itself had been moved to the log's name, the log would now be a link to the
    // other file.
    EXPECT_FALSE(QFileInfo(logPath).isSymLink());
    EXPECT_EQ(LogLines().mid(10), (QStringList{QStringLiteral("Comment = fine"), QString()}));
}

// Start and end use separate objects, as neither may rely on what the other has found out. Both
// must give the same reason, so that the user does not read at the end that the log is missing.
TEST_F(SessionLogTest, AFolderInPlaceOfTheLogIsNamedSoByStartAndEnd) {
    QDir().mkpath(logPath);
    SessionLog start(LogContextOf(test.program));
    EXPECT_EQ(start.PrepareSessionStart(), LogOutcome::FileFailure);
    SessionLog end(LogContextOf(test.program));
    LogInStart logIn;
    EXPECT_EQ(end.CheckOpenSession(&logIn), LogOutcome::FileFailure);
    const QString said = logPath + QLatin1Char(' ') + test.program.messages[kMsgFileIsFolder];
    EXPECT_EQ(LastBoxTexts(), (QStringList{said, said}));
}

// The content is held as a QByteArray with its length, because some cases contain NUL bytes.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

class NotASessionLog : public SessionLogTest, public ::testing::WithParamInterface<RefusedCase> {};

// A file that is not text is refused before anything is written, even when AppendLogInLine is
// called after a failed start. The bytes are compared at the end to show that none of the three
// calls touched the file.
TEST_P(NotASessionLog, IsNeitherStartedNorEndedIn) {
    QDir().mkpath(dir.path() + QStringLiteral("/logs"));
    ASSERT_TRUE(ReplaceFileDurably(logPath, GetParam().bytes));
    SessionLog start(LogContextOf(test.program));
    EXPECT_EQ(start.PrepareSessionStart(), LogOutcome::FileFailure);
    EXPECT_EQ(start.AppendLogInLine(QStringLiteral("1"), QStringLiteral("2")),
              LogOutcome::FileFailure);
    SessionLog end(LogContextOf(test.program));
    LogInStart logIn;
    EXPECT_EQ(end.CheckOpenSession(&logIn), LogOutcome::FileFailure);
    EXPECT_EQ(LogBytes(), GetParam().bytes);
    // Just the first box is compared, and it has to name the file and the reason. The later calls
    // may add boxes of their own.
    ASSERT_FALSE(test.boxes.shown.isEmpty());
    EXPECT_EQ(test.boxes.shown.first().text,
              logPath + QLatin1Char(' ') + test.program.messages[kMsgFileNotText]);
}

// The lengths are passed because a plain C string would stop at its first NUL. The last case has
// 31 characters of text, the NUL and CR LF, which makes 34; without the length it would shrink to
// ordinary text and be accepted. The literal behind \x7f is split because E is a hexadecimal digit
// and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Files, NotASessionLog,
    ::testing::Values(RefusedCase{"Binary", QByteArray("\x7f"
                                                       "ELF\x02\x01\x01\0\0\0",
                                                       10)},
                      RefusedCase{"ControlCharacters", QByteArray("Logged in at \x01\x02\xff\r\n")},
                      RefusedCase{"NulInText",
                                  QByteArray("Logged in at 10:00:00 on Monday\0\r\n", 34)}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a file is a log must not hang on the words of the current catalogue, or a user who
// changes the language could no longer start a session in the old log.
TEST_F(SessionLogTest, ALogOfAnotherCatalogueIsStillALog) {
    WriteLog(Header() + QStringList{QString::fromUtf8("Angemeldet um 10:00:00 am Montag"),
                                    QString::fromUtf8("Gebühr = 5 Mark"), QString()});
    SessionLog log(LogContextOf(test.program));
    EXPECT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
}

TEST_F(SessionLogTest, ALinkThatAnotherUserPlantedIsRefused) {
    // Changing the owner of the link needs root, so the test is skipped for other users and not
    // counted as passed.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    const QString target = dir.path() + QStringLiteral("/passwd");
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("root:x:0:0::/root:/bin/sh\n");
    out.close();
    QDir().mkpath(dir.path() + QStringLiteral("/logs"));
    ASSERT_TRUE(QFile::link(target, logPath));
    // lchown changes the link itself. chown would follow it and change the target, leaving the
    // link with its old owner and the test without its subject.
    ASSERT_EQ(::lchown(QFile::encodeName(logPath).constData(), 65534, 65534), 0);
    SessionLog log(LogContextOf(test.program));
    EXPECT_EQ(log.PrepareSessionStart(), LogOutcome::FileFailure);
    // The target holds plain text, so the content gives no ground for refusal. The message must
    // name the link as the reason.
    EXPECT_EQ(LastBoxTexts(),
              QStringList{logPath + QLatin1Char(' ') + test.program.messages[kMsgFileForeignLink]});
    QByteArray kept;
    ASSERT_TRUE(ReadFileBytes(target, &kept));
    EXPECT_EQ(kept, QByteArray("root:x:0:0::/root:/bin/sh\n"));
}

// Windows-1252 has no Ł, so the new title cannot be stored in the log's encoding. The old lines
// have to be converted along with it: a file with both encodings could not be read back as either.
TEST_F(SessionLogTest, ATitleOutsideWindows1252TurnsTheLogIntoUtf8Whole) {
    WriteLog(Header() + QStringList{QStringLiteral("Title = caf\u00e9"), kLogIn,
                                    QStringLiteral("Interrupted"), QString()});
    // Proves the starting point: é is the single byte e9 here and a line end follows it, which is
    // not valid UTF-8.
    ASSERT_FALSE(IsValidUtf8(LogBytes()));
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    log.AppendTitleLine(QString::fromUtf8("Łódź"));
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("17:45:09"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    EXPECT_TRUE(IsValidUtf8(LogBytes()));
    // The é of the old title must survive the change of encoding. The previous session was already
    // closed, so no second "Interrupted" appears.
    EXPECT_EQ(LogLines().mid(6), (QStringList{QStringLiteral("Title = caf\u00e9"), kLogIn,
                                              QStringLiteral("Interrupted"), QString(),
                                              QString::fromUtf8("Title = Łódź"), kLogIn}));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/logs/~endmark.tmp")));
}

// The note of the start moment is written in place and not flushed to the
// disk: whatever a killed writer, two writers at once or a power cut leave
// of it must read as no note, never as another moment.
TEST_F(SessionLogTest, AStartNoteLeftDamagedReadsAsNone) {
    // The variable belongs to the process, so its value is kept here and written back at the end
    // of the test.
    const QByteArray runtime = qgetenv("WENDMARK_RUNTIME_DIR");
    const QString run = dir.path() + QStringLiteral("/run");
    ASSERT_TRUE(QDir().mkdir(run));
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("WENDMARK_RUNTIME_DIR", QFile::encodeName(run));
    // The moment has 123 milliseconds, which a log-in line written to the second cannot hold.
    // Getting it back exactly shows that it came from the note.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1797443109123);
    test.program.session.startMoment = moment;
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("17:45:09"),
                                  QStringLiteral("Tuesday, 15 December 2026")),
              LogOutcome::Done);
    // There has to be exactly one note, because the damage below is done to the first name found.
    const QStringList notes = QDir(run).entryList({QStringLiteral("start-*")}, QDir::Files);
    ASSERT_EQ(notes.size(), 1) << notes.join(u' ').toStdString();
    const QString note = run + QLatin1Char('/') + notes.first();
    const QByteArray whole = testing::FileBytes(note);
    const LogInStart start{QStringLiteral("17:45:09"), QStringLiteral("Tuesday, 15 December 2026"),
                           QDate(2026, 12, 15), QTime(17, 45, 9)};
    // The undamaged note must be readable first; otherwise the refusals below would prove nothing.
    EXPECT_EQ(log.KeptStartMoment(start), moment);
    // The damage is derived from the real note: cut by 1 or 3 bytes, cut after its first line or
    // after 10 bytes, filled with NULs at full length, replaced by other content, or followed by
    // the rest of a longer note. The last one shows that a complete beginning is not enough and
    // that the length counts too.
    const QByteArray damaged[] = {QByteArray(), whole.chopped(1), whole.chopped(3),
                                  whole.left(whole.indexOf('\n') + 1),
                                  QByteArray(whole.size(), '\0'),
                                  QByteArray("\x7f"
                                             "ELF garbage\n"),
                                  whole.left(10),
                                  // a longer note's tail after this one
                                  whole + "123\n"};
    for (const QByteArray& bytes : damaged) {
        QFile file(note);
        // Truncating first keeps the rounds apart, so no bytes of a longer round remain behind a
        // shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(log.KeptStartMoment(start), std::nullopt) << bytes.toStdString();
    }
    // The note is written in place, so no file with a temporary name may be left in the folder.
    EXPECT_TRUE(QDir(run).entryList({QStringLiteral("*.new-*")}, QDir::Files).isEmpty());
    qputenv("WENDMARK_RUNTIME_DIR", runtime);
}

// Every long date the program writes is read back, in each locale.
class LongDateReadBack : public ::testing::TestWithParam<QLocale> {};

TEST_P(LongDateReadBack, EveryDayOfALeapYear) {
    TestProgram test(GetParam());
    const MessageCatalogue& messages = test.program.messages;
    // A leap year adds 29 February, and the loop ends when addDays reaches 2025. Going through all
    // 366 days covers each month and weekday name of the locale.
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        // Hour, minute and second are single digits and differ from each other, so a lost zero or
        // a swapped part would be noticed.
        const QTime time(9, 5, 7);
        // The line is put together from the same parts as a real log-in line, with the program's
        // own time and date texts, so that writer and reader are tested against each other.
        const QString line =
            messages[13] + TimeText(time, test.formats) + messages[26] + test.formats.LongDate(day);
        const std::optional<LogInStart> start =
            ParseLogInLine(line, messages, test.formats, test.program.timeSeparator);
        // The result is used in the next line, so an empty one has to end the test here.
        ASSERT_TRUE(start) << line.toStdString();
        EXPECT_EQ(start->date, day) << line.toStdString();
        EXPECT_EQ(start->time, time);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LongDateReadBack,
    ::testing::Values(QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                      QLocale(QLocale::English, QLocale::UnitedKingdom),
                      QLocale(QLocale::German, QLocale::Germany),
                      QLocale(QLocale::French, QLocale::France)),
    [](const auto& info) {
        // Parameter names should hold no underscore, so en_US becomes enUS. The five names stay
        // different, as googletest requires.
        return info.param.name().replace(QLatin1Char('_'), QString()).toStdString();
    });

// Every locale that Qt knows: the log-in line's long date is read back to
// the same day, in the locale's words where the reader can take them and
// in the C locale's where it cannot.
TEST(LongDateReadBack, EveryLocaleOfEveryLanguageOnEveryDayOfALeapYear) {
    const MessageCatalogue messages = testing::LogCatalogue();
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // A list that came back empty or cut short would let the loop pass without testing much.
    ASSERT_GT(locales.size(), 500);
    // Collects the locales whose long date differs from Qt's own on at least one day, which means
    // that the program chose the C locale's words there.
    QStringList inCWords;
    for (const QLocale& locale : locales) {
        const LocaleFormats formats(locale);
        bool fellBack = false;
        for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
            const QString date = formats.LongDate(day);
            fellBack = fellBack || date != locale.toString(day, QLocale::LongFormat);
            // The time is fixed in plain digits with ":" as separator, so a failure points to the
            // date.
            const QString line = messages[13] + QStringLiteral("09:05:07") + messages[26] + date;
            const std::optional<LogInStart> start =
                ParseLogInLine(line, messages, formats, QStringLiteral(":"));
            // The first half guards the second: without a result there is no date to compare.
            ASSERT_TRUE(start && start->date == day)
                << locale.name().toStdString() << ": " << line.toStdString();
        }
        if (fellBack) {
            inCWords.append(locale.name());
        }
    }
    // Chakma digits lie outside the Basic Multilingual Plane; Arabic and
    // Devanagari digits are read as digits.
    EXPECT_TRUE(inCWords.contains(QStringLiteral("ccp_BD"))) << inCWords.join(u' ').toStdString();
    EXPECT_FALSE(inCWords.contains(QStringLiteral("ar_EG"))) << inCWords.join(u' ').toStdString();
    EXPECT_FALSE(inCWords.contains(QStringLiteral("hi_IN"))) << inCWords.join(u' ').toStdString();
}

// Parts that are 0 are left out, so 3601 gives " 1 hr 1 sec" and 0 gives an empty text. "and"
// appears from three parts on: 3725 is 3600 + 2 * 60 + 5 and has it, while 86460 has two parts and
// does not. The unit stays "days" even for 1.
TEST(LogFormat, Durations) {
    const MessageCatalogue messages = testing::LogCatalogue();
    const std::pair<qint32, const char*> cases[] = {
        {0, ""},
        {59, " 59 sec"},
        {300, " 5 min"},
        {3600, " 1 hr"},
        {3601, " 1 hr 1 sec"},
        {3725, " 1 hr 2 min and 5 sec"},
        {90061, " 1 days 1 hr 1 min and 1 sec"},
        {86400 + 60, " 1 days 1 min"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FormatDuration(messages, seconds), QString::fromLatin1(text)) << seconds;
    }
}

// Whole amounts have no decimals, and others have at least two: 12.5 gives " 12.50", while
// 1234.567 keeps its third. Zero and the amounts from 1 up begin with a space, 0.50 does not, and
// -0.5 loses its zero and becomes "-.50".
TEST(LogFormat, Amounts) {
    const std::pair<double, const char*> cases[] = {
        {0.0, " 0"},          {0.5, "0.50"},    {0.05, "0.05"},
        {12.0, " 12"},        {12.5, " 12.50"}, {12.05, " 12.05"},
        {21 * 0.15, " 3.15"}, {-0.5, "-.50"},   {1234.567, " 1234.567"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(FormatAmount(amount), QString::fromLatin1(text)) << amount;
    }
}

// The exact byte counts have to come back from the line that was written for the user, so the
// reader must take the counts and not the rounded MB figures.
TEST(LogFormat, DataLinesReadBackTheirExactCounts) {
    const MessageCatalogue messages = testing::LogCatalogue();
    const QByteArray label = messages[kMsgDataLabel].toUtf8();
    // The largest value that 64 bits can hold. One more, as in the third refused line below, must
    // be rejected and not wrap round to 0.
    const DataVolume largest{18446744073709551615ULL, 0};
    for (const DataVolume& volume : {DataVolume{12957003, 1133210}, DataVolume{0, 0}, largest}) {
        const QByteArray line = DataLine(messages, volume).toUtf8();
        EXPECT_EQ(DataCounts(line, label), volume) << line.constData();
    }
    const char* notData[] = {
        "Data = 12 bytes received",                                             // no sent count
        "Data = x bytes received, 5 sent",                                      // no received count
        "Data = 18446744073709551616 bytes received, 1 sent (0.0 MB, 0.0 MB)",  // past 64 bits
        "Data: 12 bytes received, 5 sent",      // not the label and " = "
        "Dataset = 12 bytes received, 5 sent",  // another label
        "Total =  12 Dollars",
    };
    // A line that does not fit in full gives no value at all. A half-read line would otherwise put
    // a wrong count into a sum.
    for (const char* line : notData) {
        EXPECT_EQ(DataCounts(QByteArrayView(line), label), std::nullopt) << line;
    }
}

}  // namespace
}  // namespace wendmark
