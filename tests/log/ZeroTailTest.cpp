// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// What counts as a log that a power cut damaged, and what is still refused.
#include <gtest/gtest.h>

#include <QFile>

#include "core/common/Messages.h"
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
    SessionLog log(test.program);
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
    SessionLog log(test.program);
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
    SessionLog log(test.program);
    LogInStart start;
    EXPECT_EQ(log.CheckOpenSession(&start), LogOutcome::NoOpenSession);
    ASSERT_EQ(test.boxes.shown.size(), 2);
    EXPECT_EQ(test.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(test.boxes.shown[1].text, M(kMsgNoOpenSession));
    EXPECT_EQ(Backup(), Zeros());
    EXPECT_EQ(Bytes(), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Lengths, ZerosOnly, ::testing::Values(1, 4096, 200000));

}  // namespace
}  // namespace wendmark
