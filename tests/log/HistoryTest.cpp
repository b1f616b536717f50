// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The history's lists, details and edits on real log files.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <functional>

#include "core/common/Messages.h"
#include "core/log/CommentLines.h"
#include "core/log/SessionBlocks.h"
#include "core/log/SessionHistory.h"
#include "log/LogFixture.h"

namespace wendmark {
namespace {

// Runs the history's readings and edits against log files written for each test, and compares the
// texts, the outcome returned, the lines or bytes left and the message boxes shown. A test writes
// a log, takes a SessionHistoryText from Read(), and hands an edit the ShownSession that
// Shown(row) gives for a row counted from 0. The edit goes by the log on disk at that moment, so a
// ShownSession from an older reading is refused once that session has changed. Tables of cases
// drive the edits with their exact results and the logs with odd lines. The last tests cover the
// breaking, joining and shortening of comment text, which need no log.
class HistoryTest : public ::testing::Test, public testing::LogFixture {
  protected:
    // Each call reads the file again, while a text returned earlier stays as it was read; the
    // tests of stale edits depend on both.
    SessionHistoryText Read() { return history.Read(); }
    // Row 0 is Monday's session and row 1 Tuesday's, both ended, with neither title nor comment.
    QStringList TwoSessions() const {
        return Header() + Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20")) +
               Ended(kTuesday, QStringLiteral(" 5 min"), QStringLiteral(" 0.20"));
    }
    // Built from `test`, which comes from a base class and so exists before this member is made.
    SessionHistory history{LogContextOf(test.program)};
};

// The title line stands before the log-in line of the session it belongs to, so "Mail" is Monday's
// and Tuesday has none.
TEST_F(HistoryTest, ListsTitlesAndDetailsOfATitledSession) {
    Write(Header() + QStringList{Title(QStringLiteral("Mail"))} +
          Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20")) +
          Ended(kTuesday, QStringLiteral(" 5 min"), QStringLiteral(" 0.20")));
    const SessionHistoryText log = Read();
    EXPECT_EQ(log.SessionList(),
              (QStringList{QStringLiteral("10:00:00") + M(26) + kMonday + M(25) +
                               QStringLiteral("10:30:00") + M(26) + kMonday,
                           QStringLiteral("10:00:00") + M(26) + kTuesday + M(25) +
                               QStringLiteral("10:30:00") + M(26) + kTuesday}));
    // The title list keeps one row for each session: the one without a title gets message 161 in
    // its place, so a row number means the same session in both lists.
    EXPECT_EQ(log.TitleList(), (QStringList{QStringLiteral("Mail"), M(161)}));
    // The longest entries, found without making them: the ended Tuesday's
    // times, and the only title.
    using Kind = SessionHistoryText::ListKind;
    // The result is the row of the longest entry, not its length.
    EXPECT_EQ(log.LongestEntry(Kind::Sessions), 1);
    EXPECT_EQ(log.LongestEntry(Kind::Titles), 0);
    const auto details = log.SessionDetails(0);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title, QStringLiteral("Mail"));
    // The details text starts at the log-in line, with plain '\n' between its lines. The title
    // line before it is left out and handed over in `title` instead, as the check for "Mail" below
    // confirms.
    EXPECT_TRUE(
        details->text.startsWith(LogIn(QStringLiteral("10:00:00"), kMonday) + QLatin1Char('\n')));
    EXPECT_FALSE(details->text.contains(QStringLiteral("Mail")));
    EXPECT_FALSE(details->open);
    EXPECT_EQ(log.SessionDetails(1)->title, M(161));
}

// One edit on the second of two sessions, and the log lines it leaves.
struct EditCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores, without blanks.
    const char* name;
    std::function<LogOutcome(SessionHistory&)> edit;  // an open session is refused quietly
    // `before` and `after` are functions, not lists, because the table is made without a fixture,
    // and the lines can only be built from one.
    std::function<QStringList(const testing::LogFixture&)> before;
    std::function<QStringList(const testing::LogFixture&)> after;
};

// Takes WithParamInterface, not TestWithParam: HistoryTest already brings ::testing::Test, and a
// second copy of that base would make its members ambiguous.
class HistoryEdits : public HistoryTest, public ::testing::WithParamInterface<EditCase> {};

// The whole file is compared, so a case also fails when an edit disturbs the header or the other
// session. No working file may stay beside the log either.
TEST_P(HistoryEdits, LeaveTheExpectedLines) {
    const EditCase& c = GetParam();
    Write(c.before(*this));
    EXPECT_EQ(c.edit(history), LogOutcome::Done);
    EXPECT_EQ(Lines(), c.after(*this));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("~endmark.tmp"))));
}

// Session1() and Session2() build the same blocks as TwoSessions(), but from a fixture passed in,
// since the lambdas of the table belong to no fixture.
QStringList Session2(const testing::LogFixture& f) {
    return f.Ended(f.kTuesday, QStringLiteral(" 5 min"), QStringLiteral(" 0.20"));
}
QStringList Session1(const testing::LogFixture& f) {
    return f.Ended(f.kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
}
// An ended block closes with a blank line, and the comment goes just before it: in a block of five
// lines it lands at index 4 and the blank line moves to index 5. The block must hold at least one
// line. It is taken by value, so the caller's list stays as it is.
QStringList WithComment(const testing::LogFixture& f, QStringList block, const QString& text) {
    block.insert(block.size() - 1, f.Comment(text));
    return block;
}

// The cases call Read() within the edit itself, so the session handed over matches the file.
// Refusals of an outdated reading have a test of their own further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryEdits,
    ::testing::Values(
        EditCase{"TitleGoesBeforeTheLogInLine",
                 [](SessionHistory& h) {
                     return h.SaveTitle(h.Read().Shown(1), QStringLiteral("News"));
                 },
                 [](const auto& f) { return f.Header() + Session1(f) + Session2(f); },
                 [](const auto& f) {
                     // The new title comes after the blank line that ends Monday's block, so it
                     // cannot be taken for a part of that session.
                     return f.Header() + Session1(f) +
                            QStringList{f.Title(QStringLiteral("News"))} + Session2(f);
                 }},
        EditCase{"SecondTitleReplacesTheFirst",
                 [](SessionHistory& h) {
                     return h.SaveTitle(h.Read().Shown(1), QStringLiteral("Second"));
                 },
                 [](const auto& f) {
                     return f.Header() + Session1(f) +
                            QStringList{f.Title(QStringLiteral("First"))} + Session2(f);
                 },
                 [](const auto& f) {
                     // One title line is left, not two: saving a title again takes the old line
                     // out.
                     return f.Header() + Session1(f) +
                            QStringList{f.Title(QStringLiteral("Second"))} + Session2(f);
                 }},
        EditCase{"TitleWithLineBreaksStaysOneLine",
                 [](SessionHistory& h) {
                     // "\r\n" counts as one break and becomes one blank, so "a\r\nb\nc" turns into
                     // "a b c". A break kept in the title would split it into two log lines, the
                     // second of them belonging to nothing.
                     return h.SaveTitle(h.Read().Shown(0), QStringLiteral("a\r\nb\nc"));
                 },
                 [](const auto& f) { return f.Header() + Session1(f); },
                 [](const auto& f) {
                     return f.Header() + QStringList{f.Title(QStringLiteral("a b c"))} +
                            Session1(f);
                 }},
        EditCase{"CommentGoesBeforeTheBlankLine",
                 [](SessionHistory& h) {
                     return h.SaveComment(h.Read().Shown(0), QStringLiteral("slow"));
                 },
                 [](const auto& f) { return f.Header() + Session1(f) + Session2(f); },
                 [](const auto& f) {
                     return f.Header() + WithComment(f, Session1(f), QStringLiteral("slow")) +
                            Session2(f);
                 }},
        EditCase{"SecondCommentReplacesTheFirst",
                 [](SessionHistory& h) {
                     return h.SaveComment(h.Read().Shown(1), QStringLiteral("second"));
                 },
                 [](const auto& f) {
                     return f.Header() + Session1(f) +
                            WithComment(f, Session2(f), QStringLiteral("first"));
                 },
                 [](const auto& f) {
                     // As with titles, the earlier comment line is taken out, and the new one
                     // stands in the same place before the blank line.
                     return f.Header() + Session1(f) +
                            WithComment(f, Session2(f), QStringLiteral("second"));
                 }},
        EditCase{"PastedLineBreaksInACommentBecomeBlanks",
                 [](SessionHistory& h) {
                     return h.SaveComment(h.Read().Shown(0), QStringLiteral("one\ntwo"));
                 },
                 [](const auto& f) { return f.Header() + Session1(f); },
                 [](const auto& f) {
                     return f.Header() + WithComment(f, Session1(f), QStringLiteral("one two"));
                 }},
        EditCase{"DeletingTheFirstKeepsTheHeader",
                 [](SessionHistory& h) { return h.DeleteSession(h.Read().Shown(0)); },
                 [](const auto& f) {
                     // The title goes with its session. If it stayed, it would stand before
                     // Tuesday's log-in line and become that session's title.
                     return f.Header() + QStringList{f.Title(QStringLiteral("gone"))} +
                            Session1(f) + Session2(f);
                 },
                 [](const auto& f) { return f.Header() + Session2(f); }},
        EditCase{"InterruptedSessionCanBeDeleted",
                 [](SessionHistory& h) { return h.DeleteSession(h.Read().Shown(0)); },
                 [](const auto& f) { return f.Header() + f.Interrupted(f.kMonday) + Session2(f); },
                 [](const auto& f) { return f.Header() + Session2(f); }},
        EditCase{"OpenSessionTakesATitleBeforeItsLogInLine",
                 [](SessionHistory& h) {
                     // The log ends with the log-in line of a session still running. Its title
                     // must go before that line, so that the lines ending the session can still be
                     // appended after it.
                     return h.SaveTitle(h.Read().Shown(1), QStringLiteral("Live"));
                 },
                 [](const auto& f) {
                     return f.Header() + Session1(f) +
                            QStringList{f.LogIn(QStringLiteral("11:00:00"), f.kTuesday)};
                 },
                 [](const auto& f) {
                     return f.Header() + Session1(f) +
                            QStringList{f.Title(QStringLiteral("Live")),
                                        f.LogIn(QStringLiteral("11:00:00"), f.kTuesday)};
                 }},
        EditCase{"OpenSessionIsNeverDeletedOrCommented",
                 [](SessionHistory& h) {
                     // The lambda returns one outcome only, so the refused delete is checked here.
                     // Both refusals report Done, and the unchanged lines in `after` are what
                     // shows that nothing was written.
                     EXPECT_EQ(h.DeleteSession(h.Read().Shown(1)), LogOutcome::Done);
                     return h.SaveComment(h.Read().Shown(1), QStringLiteral("no"));
                 },
                 [](const auto& f) {
                     return f.Header() + Session1(f) +
                            QStringList{f.LogIn(QStringLiteral("11:00:00"), f.kTuesday)};
                 },
                 [](const auto& f) {
                     return f.Header() + Session1(f) +
                            QStringList{f.LogIn(QStringLiteral("11:00:00"), f.kTuesday)};
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes are compared, not lines, so that even a rewrite with the same lines but other line ends or
// another encoding would be noticed.
TEST_F(HistoryTest, EmptyTitleLeavesTheFileAsItWas) {
    Write(TwoSessions());
    const QByteArray before = Bytes();
    EXPECT_EQ(history.SaveTitle(history.Read().Shown(0), QString()), LogOutcome::Done);
    EXPECT_EQ(Bytes(), before);
}

// The next number is one past the highest found, not the first gap: with 01 and 03 present the
// backup becomes 04, and 02 stays unused.
TEST_F(HistoryTest, DeleteBacksUpBesideTheLogWithTheNextNumber) {
    Write(TwoSessions());
    const QByteArray before = Bytes();
    folder.Write(QStringLiteral("logbak01.log"), "old");
    folder.Write(QStringLiteral("logbak03.log"), "old");
    QString backup;
    ASSERT_EQ(history.DeleteSession(history.Read().Shown(0), &backup), LogOutcome::Done);
    EXPECT_EQ(backup, folder.file(QStringLiteral("logbak04.log")));
    // The backup holds the log as it was before the delete, byte for byte.
    EXPECT_EQ(folder.Read(QStringLiteral("logbak04.log")), before);
    EXPECT_EQ(Lines().mid(0, 6), Header());
}

// The long number is the largest a signed 64-bit integer holds, so one past it would overflow;
// such a name is left out of the count. "LOGBAK01.LOG" does count in spite of its capitals, so the
// two deletes get 02 and 03.
TEST_F(HistoryTest, BackupNamesOfTheUsersMakingAreNeverCountedPastNorReplaced) {
    Write(TwoSessions());
    folder.Write(QStringLiteral("logbak09223372036854775807.log"), "the user's");
    folder.Write(QStringLiteral("LOGBAK01.LOG"), "another case");
    QString first;
    ASSERT_EQ(history.DeleteSession(history.Read().Shown(0), &first), LogOutcome::Done);
    QString second;
    // Needs a new reading: the first delete has moved the former second session up to row 0.
    ASSERT_EQ(history.DeleteSession(history.Read().Shown(0), &second), LogOutcome::Done);
    EXPECT_EQ(first, folder.file(QStringLiteral("logbak02.log")));
    EXPECT_EQ(second, folder.file(QStringLiteral("logbak03.log")));
    EXPECT_EQ(folder.Read(QStringLiteral("logbak09223372036854775807.log")), "the user's");
    EXPECT_EQ(folder.Read(QStringLiteral("LOGBAK01.LOG")), "another case");
}

// Another window or process changed the log after the panel read it: the
// edit is for a session that is no longer there as shown.
TEST_F(HistoryTest, EditOfASessionChangedMeanwhileChangesNothingAndSaysSo) {
    // Three sessions: Monday in row 0, Tuesday in row 1 and an open one in row 2. The loop writes
    // the same log again for each change, so this one reading fits the file until `other` has run.
    Write(TwoSessions() + QStringList{LogIn(QStringLiteral("11:00:00"), kTuesday)});
    const SessionHistoryText shown = Read();
    struct Change {
        const char* name;
        std::function<void(SessionHistory&)> other;
        std::function<LogOutcome(SessionHistory&, const SessionHistoryText&)> edit;
    };
    const Change changes[] = {
        {"a delete in another window moves the sessions up",
         [](SessionHistory& h) { static_cast<void>(h.DeleteSession(h.Read().Shown(0))); },
         [](SessionHistory& h, const SessionHistoryText& t) {
             // After the other delete, row 1 holds the open session that was in row 2. Going by
             // the row number alone would aim the edit at a session the user did not choose.
             return h.DeleteSession(t.Shown(1));
         }},
        {"a title saved elsewhere on the same session",
         [](SessionHistory& h) {
             static_cast<void>(h.SaveTitle(h.Read().Shown(1), QStringLiteral("There")));
         },
         [](SessionHistory& h, const SessionHistoryText& t) {
             // The row and the log-in line still match here; only the title is new. The comparison
             // must therefore cover more than where and when the session began.
             return h.SaveComment(t.Shown(1), QStringLiteral("here"));
         }},
        {"a session end written by /e",
         [this](SessionHistory&) {
             // Ends the open session of row 2 half an hour after its log-in at 11:00:00, so the
             // reading still shows it as open while the file has it ended.
             SessionLog log(LogContextOf(test.program));
             // A failing ASSERT leaves only this lambda, not the test: the failure is recorded and
             // the loop goes on.
             ASSERT_EQ(log.AppendSessionEnd(QDateTime(QDate(2026, 12, 15), QTime(11, 30)), 1800, 0,
                                            QStringLiteral("0"), std::nullopt),
                       LogOutcome::Done);
         },
         [](SessionHistory& h, const SessionHistoryText& t) {
             return h.SaveTitle(t.Shown(2), QStringLiteral("Live"));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Write(TwoSessions() + QStringList{LogIn(QStringLiteral("11:00:00"), kTuesday)});
        SessionHistory other(LogContextOf(test.program));
        change.other(other);
        // Taken after the other change, since that change must survive as well: the refused edit
        // may not put back what the reading showed.
        const QByteArray changed = Bytes();
        // The other change uses the same message boxes, so they are emptied to count only what the
        // edit shows.
        test.boxes.shown.clear();
        EXPECT_EQ(change.edit(history, shown), LogOutcome::SessionChanged);
        EXPECT_EQ(Bytes(), changed);
        ASSERT_EQ(test.boxes.shown.size(), 1);
        EXPECT_EQ(test.boxes.shown[0].text, test.program.messages[kMsgSessionChanged]);
    }
}

// Neither session has a log-off line, and the list marks both with message 157. The details tell
// them apart: one followed by another log-in was interrupted, while the last one in the log is
// still open.
TEST_F(HistoryTest, OpenAndInterruptedSessionsAreShownAsNotEnded) {
    Write(Header() + Interrupted(kMonday) +
          QStringList{LogIn(QStringLiteral("11:00:00"), kTuesday)});
    const SessionHistoryText log = Read();
    EXPECT_EQ(log.SessionList(),
              (QStringList{QStringLiteral("09:00:00") + M(26) + kMonday + M(157),
                           QStringLiteral("11:00:00") + M(26) + kTuesday + M(157)}));
    // Past the last row there is no entry.
    EXPECT_EQ(log.Entry(SessionHistoryText::ListKind::Sessions, 2), QString());
    const auto interrupted = log.SessionDetails(0);
    const auto open = log.SessionDetails(1);
    ASSERT_TRUE(interrupted.has_value() && open.has_value());
    EXPECT_FALSE(interrupted->open);
    EXPECT_TRUE(open->open);
    EXPECT_TRUE(open->text.endsWith(M(236) + QLatin1Char('\n')));
}

// The one row of each list is the message, not a session, so row 0 exists and yet has no details.
// The number of rows cannot be used as the number of sessions.
TEST_F(HistoryTest, LogWithoutSessionsListsMessage158Twice) {
    Write(Header());
    const SessionHistoryText log = Read();
    EXPECT_EQ(log.SessionList(), QStringList{M(158)});
    EXPECT_EQ(log.TitleList(), QStringList{M(158)});
    EXPECT_FALSE(log.SessionDetails(0));
}

// Checked through Read(), so the writing and the reading must agree on the new encoding; the count
// shows that both sessions are still recognised after the whole log was converted.
TEST_F(HistoryTest, TitleOutsideWindowsAnsiTurnsTheLogIntoUtf8AndReadsBack) {
    Write(TwoSessions());
    ASSERT_EQ(history.SaveTitle(history.Read().Shown(0), QStringLiteral("Łódź")), LogOutcome::Done);
    EXPECT_EQ(Read().TitleList().first(), QStringLiteral("Łódź"));
    EXPECT_EQ(Read().SessionCount(), 2);
}

TEST_F(HistoryTest, ReadOnlyLogIsToldAndLeftWhole) {
    Write(TwoSessions());
    const QByteArray before = Bytes();
    QFile::setPermissions(logPath, QFileDevice::ReadOwner);
    // Kept as a lambda so that it can run either in this process or in the child. It expects one
    // box for each of the three edits, so it can run once only on a fresh list of boxes.
    auto check = [&] {
        EXPECT_EQ(history.SaveTitle(history.Read().Shown(0), QStringLiteral("x")),
                  LogOutcome::FileFailure);
        EXPECT_EQ(history.SaveComment(history.Read().Shown(0), QStringLiteral("x")),
                  LogOutcome::FileFailure);
        EXPECT_EQ(history.DeleteSession(history.Read().Shown(0)), LogOutcome::FileFailure);
        EXPECT_EQ(Bytes(), before);
        ASSERT_EQ(test.boxes.shown.size(), 3);
        EXPECT_TRUE(test.boxes.shown.last().text.contains(logPath));
    };
    if (::geteuid() != 0) {
        check();
        return;
    }
    // Root writes read-only files: the check runs in a child that has become
    // an ordinary user.
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The order matters: ownership is handed over while the process is still root, and the
        // group changes before the user, since an ordinary user may no longer change it. The child
        // must own the log to read it, as only its owner may, and must own the folder so that the
        // refusal comes from the read-only log and not from the folder.
        const bool ordinary =
            ::chown(QFile::encodeName(folder.path()).constData(), kNobody, kNobody) == 0 &&
            ::chown(QFile::encodeName(logPath).constData(), kNobody, kNobody) == 0 &&
            ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        if (ordinary) {
            check();
        }
        // Leaves without running destructors, which would otherwise remove the folder the parent
        // still needs. Failures recorded in the child stay in its own memory, so the exit code is
        // what carries them over; a child that could not become an ordinary user counts as failed
        // too.
        std::_Exit(ordinary && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit, so a child ended by a signal fails
    // on the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Bytes(), before);
}

// Logs with lines the program never writes: every edit keeps every other
// session's log-in line.
struct BadLog {
    const char* name;
    // Raw bytes, because the odd line ends, torn lines and undecodable characters are the very
    // point of these logs.
    QByteArray bytes;
};

class BadLogs : public HistoryTest, public ::testing::WithParamInterface<BadLog> {};

// Tries a title, a comment and a delete (edits 0, 1 and 2) on each session in turn, starting from
// the untouched bytes each time, so that no edit builds on an earlier one.
TEST_P(BadLogs, NeverLoseAnotherSession) {
    WriteBytes(GetParam().bytes);
    // The count is the program's own reading of the odd log; what is checked is that an edit keeps
    // to it, not how many sessions such a log ought to have.
    const qsizetype sessions = Read().SessionCount();
    for (qsizetype k = 0; k < sessions; ++k) {
        for (int edit = 0; edit < 3; ++edit) {
            WriteBytes(GetParam().bytes);
            const SessionHistoryText before = Read();
            const bool open = before.Block(k)->open;
            // A log the program cannot read may refuse the edit; what it
            // leaves is what counts here.
            if (edit == 0) {
                static_cast<void>(history.SaveTitle(history.Read().Shown(k), QStringLiteral("T")));
            } else if (edit == 1) {
                static_cast<void>(
                    history.SaveComment(history.Read().Shown(k), QStringLiteral("C")));
            } else {
                static_cast<void>(history.DeleteSession(history.Read().Shown(k)));
            }
            const SessionHistoryText after = Read();
            // Only the delete of a session that is not open takes one away: from three sessions it
            // leaves two, while a title, a comment or the refused delete of an open one leaves
            // three.
            const qsizetype expected = sessions - (edit == 2 && !open ? 1 : 0);
            ASSERT_EQ(after.SessionCount(), expected) << "edit " << edit << " of " << k;
            // The entries show times and dates but no titles or comments, so after edits 0 and 1
            // the list must be exactly the one read before.
            QStringList kept = before.SessionList();
            if (edit == 2 && !open) {
                kept.removeAt(k);
            }
            EXPECT_EQ(after.SessionList(), kept) << "edit " << edit << " of " << k;
        }
    }
}

const QByteArray kHeader = "Wendmark -  session log\r\n\r\nx\r\n\r\ny\r\n\r\n";
const QByteArray kEnded =
    "Logged in at 10:00:00 on Monday, 14 December 2026\r\n"
    "Logged off at 10:30:00 on Monday, 14 December 2026\r\nDuration =  30 min\r\n"
    "Total charge =  1 Dollars\r\n\r\n";

// In TornLastLine, left(70) keeps the log-in line, 51 bytes with its line end, and 19 bytes of the
// next, so the log stops at "Logged off at 10:30". OpenAfterComment ends with a comment on a
// session that has no end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLogs,
    ::testing::Values(
        BadLog{"TornLastLine", kHeader + kEnded + kEnded.left(70)},
        BadLog{"BlockWithoutItsEnd",
               kHeader +
                   "Logged in at 10:00:00 on Monday, 14 December 2026\r\nDuration =  1 min\r\n" +
                   kEnded},
        BadLog{"TextBetweenBlocks", kHeader + kEnded + "stray words\r\n\r\nmore\r\n" + kEnded},
        BadLog{"BytesOutsideWindowsAnsi", kHeader + kEnded + "\x81\x8d\xff\xfe\r\n" + kEnded},
        BadLog{"HugeLine", kHeader + kEnded + QByteArray(100 * 1024, 'z') + "\r\n\r\n" + kEnded},
        BadLog{"BareLineFeeds", QByteArray(kHeader + kEnded + kEnded).replace("\r\n", "\n")},
        BadLog{"NoHeader", kEnded + kEnded},
        BadLog{"OpenAfterComment", kHeader + kEnded +
                                       "Logged in at 10:00:00 on Monday, 14 December 2026\r\n"
                                       "Comment = early\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder stands at the log's own path, so the reading fails there. The list then looks like
// that of a log without sessions, and the message box is what tells the two apart.
TEST_F(HistoryTest, LogThatIsAFolderIsToldAndReadsEmpty) {
    QDir().mkpath(logPath);
    EXPECT_EQ(Read().SessionList(), QStringList{M(158)});
    ASSERT_FALSE(test.boxes.shown.isEmpty());
    EXPECT_TRUE(test.boxes.shown.last().text.contains(logPath));
    // The edit fails on the read, and says so, before it could look for the
    // session.
    test.boxes.shown.clear();
    EXPECT_EQ(history.SaveTitle(history.Read().Shown(0), QStringLiteral("x")),
              LogOutcome::FileFailure);
    ASSERT_FALSE(test.boxes.shown.isEmpty());
    // Both the reading and the edit may show a box, so their number is left open and each one must
    // name the reason.
    for (const auto& box : test.boxes.shown) {
        EXPECT_TRUE(box.text.contains(M(kMsgFileIsFolder))) << box.text.toStdString();
    }
    EXPECT_TRUE(QFileInfo(logPath).isDir());
}

// An edit that names no session of the log (none was shown, or past the last
// one) changes nothing and says that the session is not there, not Done.
TEST_F(HistoryTest, EditOfNoSessionOfTheLogChangesNothingAndSaysSo) {
    struct Case {
        const char* name;
        QStringList log;
        // An empty ShownSession stands for no selection. The last case names row 2 of a log whose
        // rows are 0 and 1, the first row past its end.
        ShownSession session;
    };
    const Case cases[] = {
        {"nothing shown, log without sessions", Header(), {}},
        {"nothing shown, log with sessions", TwoSessions(), {}},
        {"past the last session", TwoSessions(), {2, {}}},
    };
    using Edit = std::function<LogOutcome(const ShownSession&)>;
    const Edit edits[] = {
        [this](const ShownSession& s) { return history.SaveTitle(s, QStringLiteral("Mail")); },
        [this](const ShownSession& s) { return history.SaveComment(s, QStringLiteral("slow")); },
        [this](const ShownSession& s) { return history.DeleteSession(s); },
    };
    // Each of the three edits meets each of the three cases, nine runs in all, with the log and
    // the boxes set afresh for each.
    for (const Case& c : cases) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(c.name);
            Write(c.log);
            const QByteArray before = Bytes();
            test.boxes.shown.clear();
            EXPECT_EQ(edit(c.session), LogOutcome::NoSuchSession);
            EXPECT_EQ(Bytes(), before);
            ASSERT_EQ(test.boxes.shown.size(), 1);
            EXPECT_EQ(test.boxes.shown[0].text, M(kMsgSessionNotFound));
        }
    }
    // Three of the runs were deletes, and none may have made a backup: the session is looked for
    // before anything is copied.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("logbak01.log"))));
}

}  // namespace
}  // namespace wendmark

namespace wendmark {
namespace {

// A long comment goes into the comment box as short lines; saving joins
// them at the very blanks they were broken at.
TEST(CommentLines, BrokenAtBlanksAndJoinedBackByteForByte) {
    // 16 characters 40 times make 640, with a blank at the very end that the round trip must keep.
    const QString words = QStringLiteral("slow line again ").repeated(40);
    const QString cases[] = {
        QString(),
        QStringLiteral("short"),
        words,
        QStringLiteral("  blanks  at  both  ends  ").repeated(30),
        QString(500, QLatin1Char('x')) + QStringLiteral(" tail"),
        QStringLiteral("Łódź Gdańsk ").repeated(60),
    };
    for (const QString& line : cases) {
        const QString broken = BreakAtBlanks(line, 50);
        // Holds only if a break takes the place of exactly one blank and nothing is trimmed; the
        // case with double blanks and blanks at both ends would show any that got lost.
        EXPECT_EQ(AsOneLine(broken), line);
        for (const QString& part : broken.split(QLatin1Char('\n'))) {
            // Only a run without blanks is left longer than its width.
            EXPECT_TRUE(part.size() <= 120 || !part.contains(QLatin1Char(' ')))
                << part.toStdString();
        }
    }
    // 640 characters need more than five breaks, so at least seven lines. This asks for more than
    // the limit of 120 above, which six lines could meet.
    EXPECT_GT(BreakAtBlanks(words, 50).count(QLatin1Char('\n')), 5);
}

// The limit counts UTF-16 units and leaves out the ellipsis: three units pass whole, and four
// become three plus the ellipsis. The emoji takes two units, the third and fourth of five, so a
// cut after three would leave half of it; the text is cut after "ab" instead.
TEST(CommentLines, ShownPartEndsWithAnEllipsisAndNeverHalvesACharacter) {
    EXPECT_EQ(ShownPart(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(ShownPart(QStringLiteral("abcd"), 3), QStringLiteral("abc") + QChar(0x2026));
    const QString emoji = QStringLiteral("ab\U0001F600c");
    EXPECT_EQ(ShownPart(emoji, 3), QStringLiteral("ab") + QChar(0x2026));
}

}  // namespace
}  // namespace wendmark
