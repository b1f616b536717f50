// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// What counts as a log that a power cut damaged, and what is still refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "core/common/Messages.h"
#include "core/log/SessionHistory.h"
#include "core/log/SessionLog.h"
#include "log/LogFixture.h"

namespace wendmark {
namespace {

const QString kDate = QStringLiteral("Monday, 14 December 2026");

struct DamageCase {
    const char* name;
    QByteArray tail;   // after a header and one finished session
    bool mended;       // else refused, the file as it was
    bool interrupted;  // the start closes the torn block
};

class ZeroTail : public ::testing::TestWithParam<DamageCase>, public testing::LogFixture {};

TEST_P(ZeroTail, IsCutAfterABackupOrRefused) {
    const QByteArray text =
        JoinLines(Header() + Ended(kDate, QStringLiteral(" 30 min"), QStringLiteral(" 1.20")))
            .toLatin1();
    const QByteArray damaged = text + GetParam().tail;
    WriteBytes(damaged);
    SessionLog log(LogContextOf(test.program));
    const LogOutcome outcome = log.PrepareSessionStart();
    ASSERT_EQ(test.boxes.shown.size(), 1);
    const QString backup = folder.file(QStringLiteral("logbak01.log"));
    if (!GetParam().mended) {
        EXPECT_EQ(outcome, LogOutcome::FileFailure);
        EXPECT_EQ(test.boxes.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(Bytes(), damaged);
        EXPECT_FALSE(QFile::exists(backup));
        return;
    }
    ASSERT_EQ(outcome, LogOutcome::Done);
    EXPECT_EQ(test.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(test.boxes.shown[0].text.contains(backup));
    EXPECT_EQ(folder.Read(QStringLiteral("logbak01.log")), damaged);
    const QByteArray after = Bytes();
    EXPECT_FALSE(after.contains('\0'));
    const QByteArray cut = damaged.left(damaged.indexOf('\0'));
    ASSERT_TRUE(after.startsWith(cut));
    const QString closed = GetParam().interrupted
                               ? QStringLiteral("\r\n") + M(160) + QStringLiteral("\r\n\r\n")
                               : QString();
    EXPECT_EQ(after.mid(cut.size()), closed.toLatin1());
}

INSTANTIATE_TEST_SUITE_P(
    Logs, ZeroTail,
    ::testing::Values(
        DamageCase{"Kilobyte", QByteArray(1024, '\0'), true, false},
        DamageCase{"OneByte", QByteArray(1, '\0'), true, false},
        DamageCase{"LongerThanOneRead", QByteArray(200000, '\0'), true, false},
        // A start torn off by the same power cut is closed as interrupted.
        DamageCase{"AfterATornLine", QByteArray("Logged in at 10:0") + QByteArray(512, '\0'), true,
                   true},
        DamageCase{"WithinTheText", QByteArray(8, '\0') + "more text\r\n", false, false},
        DamageCase{"AfterBinary",
                   QByteArray("\x7f"
                              "ELF\x02\x01",
                              6) +
                       QByteArray(8, '\0'),
                   false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A power cut before the first line was written leaves zeros only: the file
// holds no session, so it is mended to an empty log, its bytes kept.
class ZerosOnly : public ::testing::TestWithParam<qsizetype>, public testing::LogFixture {
  protected:
    QByteArray Zeros() const { return QByteArray(GetParam(), '\0'); }
    QByteArray Backup() const { return folder.Read(QStringLiteral("logbak01.log")); }
};

TEST_P(ZerosOnly, StartBecomesTheFirstSessionOfANewLog) {
    WriteBytes(Zeros());
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("10:00:00"), kDate), LogOutcome::Done);
    ASSERT_EQ(test.boxes.shown.size(), 1);
    EXPECT_EQ(test.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(Backup(), Zeros());
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(M(1)));
    EXPECT_EQ(lines[6], LogIn(QStringLiteral("10:00:00"), kDate));
}

TEST_P(ZerosOnly, EndFindsNoSessionToEndButMendsTheLog) {
    WriteBytes(Zeros());
    SessionLog log(LogContextOf(test.program));
    LogInStart start;
    EXPECT_EQ(log.CheckOpenSession(&start), LogOutcome::NoOpenSession);
    ASSERT_EQ(test.boxes.shown.size(), 2);
    EXPECT_EQ(test.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(test.boxes.shown[1].text, M(kMsgNoOpenSession));
    EXPECT_EQ(Backup(), Zeros());
    EXPECT_EQ(Bytes(), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Lengths, ZerosOnly, ::testing::Values(1, 4096, 200000));

// A history edit mends the log as a session start would, then makes its
// change; the session shown is the same session without the zeros.
struct DamagedEdit {
    const char* name;
    std::function<LogOutcome(SessionHistory&, const ShownSession&)> edit;
    qsizetype session;
    bool backsUp;  // the edit makes a backup of its own, after the mend's
};

class ZeroTailedHistory : public ::testing::TestWithParam<DamagedEdit>, public testing::LogFixture {
  protected:
    // Two sessions; the last one's blank line was lost with the power cut.
    QByteArray Text() const {
        QStringList lines = Header() +
                            Ended(kDate, QStringLiteral(" 30 min"), QStringLiteral(" 1.20")) +
                            Ended(kDate, QStringLiteral(" 5 min"), QStringLiteral(" 0.20"),
                                  QStringLiteral("11:00:00"));
        lines.removeLast();
        return JoinLines(lines).toLatin1();
    }
    // What the edit makes of the log that never had the zeros.
    QByteArray EditedWithoutDamage() {
        WriteBytes(Text());
        SessionHistory history(LogContextOf(test.program));
        EXPECT_EQ(GetParam().edit(history, history.Read().Shown(GetParam().session)),
                  LogOutcome::Done);
        const QByteArray edited = Bytes();
        for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("logbak*")})) {
            EXPECT_TRUE(QFile::remove(folder.file(name)));
        }
        test.boxes.shown.clear();
        return edited;
    }
};

TEST_P(ZeroTailedHistory, EditIsMadeOnTheMendedLog) {
    const QByteArray expected = EditedWithoutDamage();
    ASSERT_NE(expected, Text());
    const QByteArray damaged = Text() + QByteArray(1024, '\0');
    WriteBytes(damaged);
    SessionHistory history(LogContextOf(test.program));
    const ShownSession shown = history.Read().Shown(GetParam().session);
    ASSERT_FALSE(shown.bytes.isEmpty());
    EXPECT_EQ(GetParam().edit(history, shown), LogOutcome::Done);
    EXPECT_EQ(Bytes(), expected);
    ASSERT_EQ(test.boxes.shown.size(), 1);
    EXPECT_EQ(test.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(test.boxes.shown[0].text.contains(folder.file(QStringLiteral("logbak01.log"))));
    EXPECT_EQ(folder.Read(QStringLiteral("logbak01.log")), damaged);
    if (GetParam().backsUp) {
        EXPECT_EQ(folder.Read(QStringLiteral("logbak02.log")), Text());
    } else {
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("logbak02.log"))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ZeroTailedHistory,
    ::testing::Values(DamagedEdit{"TitleOfTheFirst",
                                  [](SessionHistory& h, const ShownSession& s) {
                                      return h.SaveTitle(s, QStringLiteral("Mail"));
                                  },
                                  0, false},
                      // The zeros were read into the last session, which is still the same.
                      DamagedEdit{"CommentOfTheLast",
                                  [](SessionHistory& h, const ShownSession& s) {
                                      return h.SaveComment(s, QStringLiteral("slow"));
                                  },
                                  1, false},
                      DamagedEdit{"DeleteOfTheLast",
                                  [](SessionHistory& h, const ShownSession& s) {
                                      return h.DeleteSession(s);
                                  },
                                  1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZeroTailedHistoryRefused, ZerosAfterBinaryBytesAreNoLogToEdit) {
    testing::LogFixture fixture;
    const QByteArray damaged = QByteArray(
                                   "\x7f"
                                   "ELF\x02\x01",
                                   6) +
                               QByteArray(8, '\0');
    fixture.WriteBytes(damaged);
    SessionHistory history(LogContextOf(fixture.test.program));
    EXPECT_EQ(history.SaveTitle(ShownSession{0, {}}, QStringLiteral("x")), LogOutcome::FileFailure);
    EXPECT_EQ(fixture.Bytes(), damaged);
    EXPECT_FALSE(QFile::exists(fixture.folder.file(QStringLiteral("logbak01.log"))));
}

}  // namespace
}  // namespace wendmark
