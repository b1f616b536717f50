// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A log that a power cut left with zero bytes at its end goes on recording,
// run by run as a dialer's scripts run the program.
#include <QFile>

#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

const QString kWednesdayStart = QStringLiteral("@2026-12-16 17:30:00");
const QString kWednesdayEnd = QStringLiteral("@2026-12-16 18:30:00");

class DamagedLogE2e : public QuietRun {
  protected:
    void AppendZeros(qsizetype count) const {
        QFile log(LogPath());
        ASSERT_TRUE(log.open(QIODevice::Append));
        ASSERT_EQ(log.write(QByteArray(count, '\0')), count);
    }
    QByteArray Log() const { return ReadHomeFile(QStringLiteral("wendmark.log")); }
    int Notices(const QString& errors) const {
        return int(errors.count(Message(kMsgLogZeroTailCut)));
    }
};

TEST_F(DamagedLogE2e, ZeroTailIsCutOnceAndEverySessionAfterIsRecorded) {
    Configure();
    ASSERT_EQ(RunWithoutDisplay(kStart, kTuesdayStart).status, 0);
    ASSERT_EQ(RunWithoutDisplay(kEnd, kTuesdayEnd).status, 0);
    const QByteArray recorded = Log();
    AppendZeros(1024);
    const QByteArray damaged = Log();

    const Finished start = RunWithoutDisplay(kStart, kWednesdayStart);
    EXPECT_EQ(start.status, 0) << start.errors.toStdString();
    EXPECT_EQ(Notices(start.errors), 1) << start.errors.toStdString();
    EXPECT_TRUE(start.errors.contains(HomeFile(QStringLiteral("logbak01.log"))));
    EXPECT_EQ(ReadHomeFile(QStringLiteral("logbak01.log")), damaged);
    const Finished end = RunWithoutDisplay(kEnd, kWednesdayEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    EXPECT_EQ(end.errors, QString());

    const QByteArray mended = Log();
    EXPECT_TRUE(mended.startsWith(recorded));
    EXPECT_FALSE(mended.contains('\0'));
    const QStringList block = LogLines().mid(11);
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(block[0].startsWith(Message(13) + QStringLiteral("17:30:0")));
    EXPECT_TRUE(block[1].startsWith(Message(12) + QStringLiteral("18:30:0")));
    EXPECT_TRUE(block[3].startsWith(Message(134)));
}

TEST_F(DamagedLogE2e, AQuietEndWithADisplayTellsOnStandardErrorAndRecords) {
    Configure();
    ASSERT_EQ(RunWithoutDisplay(kStart, kTuesdayStart).status, 0);
    AppendZeros(1);
    // With a display at hand the notice still hands nothing to a window.
    QProcessEnvironment environment = NoDisplayEnvironment(kTuesdayEnd);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Finished end = RunIn(environment, kEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    EXPECT_EQ(Notices(end.errors), 1) << end.errors.toStdString();
    EXPECT_FALSE(Log().contains('\0'));
    EXPECT_TRUE(LogLines().at(7).startsWith(Message(12) + QStringLiteral("18:30:0")));
}

// A power cut before the log's first line leaves zeros only: the start
// makes a new log of it, and the next sessions are recorded.
TEST_F(DamagedLogE2e, LogOfZerosOnlyIsKeptAndStartedAfresh) {
    Configure();
    const QByteArray zeros(4096, '\0');
    WriteHomeFile(QStringLiteral("wendmark.log"), zeros);
    const Finished start = RunWithoutDisplay(kStart, kTuesdayStart);
    EXPECT_EQ(start.status, 0) << start.errors.toStdString();
    EXPECT_EQ(Notices(start.errors), 1) << start.errors.toStdString();
    EXPECT_EQ(ReadHomeFile(QStringLiteral("logbak01.log")), zeros);
    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 0) << end.errors.toStdString();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 11) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(Message(kMsgProgramName)));
    EXPECT_TRUE(lines[6].startsWith(Message(13) + QStringLiteral("17:30:0")));
    EXPECT_TRUE(lines[9].startsWith(Message(134)));
}

// The end has no start to read back from zeros; it says so, and the log is
// mended for the sessions to come.
TEST_F(DamagedLogE2e, EndOnALogOfZerosOnlySaysThatNoSessionIsOpen) {
    Configure();
    WriteHomeFile(QStringLiteral("wendmark.log"), QByteArray(1024, '\0'));
    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(Notices(end.errors), 1) << end.errors.toStdString();
    EXPECT_TRUE(end.errors.contains(Message(kMsgNoOpenSession))) << end.errors.toStdString();
    EXPECT_EQ(Log(), QByteArray());
    ASSERT_EQ(RunWithoutDisplay(kStart, kWednesdayStart).status, 0);
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 1);
}

TEST_F(DamagedLogE2e, ZerosWithinTheTextAreStillRefused) {
    Configure();
    ASSERT_EQ(RunWithoutDisplay(kStart, kTuesdayStart).status, 0);
    AppendZeros(16);
    {
        QFile log(LogPath());
        ASSERT_TRUE(log.open(QIODevice::Append));
        ASSERT_EQ(log.write("binary\r\n"), 8);
    }
    const QByteArray before = Log();
    const Finished end = RunWithoutDisplay(kEnd, kTuesdayEnd);
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(end.errors.contains(Message(kMsgFileNotText))) << end.errors.toStdString();
    EXPECT_EQ(Log(), before);
    EXPECT_FALSE(QFile::exists(HomeFile(QStringLiteral("logbak01.log"))));
}

}  // namespace
}  // namespace wendmark::e2e
