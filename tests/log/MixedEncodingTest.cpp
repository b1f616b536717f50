// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A log whose lines mix UTF-8 and Windows-1252, as an editor or a stray byte
// leaves one: every reader shows each line right, and no change touches the
// bytes of a line it was not asked to change.
#include <gtest/gtest.h>

#include "core/log/CsvExport.h"
#include "core/log/SessionHistory.h"
#include "core/log/SessionLog.h"
#include "core/log/ViewerText.h"
#include "core/platform/Cp1252.h"
#include "log/LogFixture.h"

namespace wendmark {
namespace {

const QString kDate = QStringLiteral("Monday, 14 December 2026");
const QString kLodz = QStringLiteral("Łódź");
const QString kGdansk = QStringLiteral("Gdańsk");
const QString kCafe = QStringLiteral("café");

class MixedEncoding : public ::testing::Test, public testing::LogFixture {
  protected:
    // Six sessions: the second titled "Łódź" in UTF-8, the fourth titled
    // "café" in Windows-1252 with a stray 0xFF in its comment.
    void SetUp() override {
        const auto ansi = [](const QStringList& lines) {
            return EncodeWindows1252(JoinLines(lines));
        };
        const QStringList session =
            Ended(kDate, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
        QByteArray bytes = ansi(Header()) + ansi(session);
        bytes += JoinLines(QStringList{Title(kLodz)} + session).toUtf8();
        bytes += ansi(session);
        QStringList fourth = QStringList{Title(kCafe)} + session;
        fourth.insert(fourth.size() - 1, Comment(QStringLiteral("x\u00ff")));
        bytes += ansi(fourth) + ansi(session) + ansi(session);
        original = bytes;
        WriteBytes(bytes);
    }

    // The log's bytes with `from`..`to` (byte offsets of the original)
    // replaced.
    QByteArray OriginalWith(qsizetype at, qsizetype length, const QByteArray& inserted) const {
        QByteArray bytes = original;
        return bytes.replace(at, length, inserted);
    }
    qsizetype LastBlock() const {
        return original.lastIndexOf(LogIn(QStringLiteral("10:00:00"), kDate).toLatin1());
    }

    QByteArray original;
    SessionHistory history{LogContextOf(test.program)};
};

TEST_F(MixedEncoding, EveryReaderShowsBothTitles) {
    ASSERT_EQ(EncodingOf(original), TextEncoding::Mixed);
    const QStringList titles = history.Read().TitleList();
    ASSERT_EQ(titles.size(), 6);
    EXPECT_EQ(titles.at(1), kLodz);
    EXPECT_EQ(titles.at(3), kCafe);
    EXPECT_EQ(history.Read().SessionDetails(3)->comment, QStringLiteral("x\u00ff"));

    LogText log;
    ASSERT_TRUE(LogText::Load(logPath, &log, nullptr));
    const ViewerText viewer(log.bytes(), test.program.messages);
    QStringList shown;
    for (qsizetype line = 0; line < viewer.LineCount(); ++line) {
        shown.append(viewer.Line(line));
    }
    EXPECT_TRUE(shown.contains(Title(kLodz)));
    EXPECT_TRUE(shown.contains(Title(kCafe)));

    const std::vector<SessionRecord> records = ReadSessionRecords(
        log, RecordContext{test.program.messages, test.formats, test.program.timeSeparator});
    ASSERT_EQ(records.size(), 6U);
    EXPECT_EQ(records[1].title, kLodz);
    EXPECT_EQ(records[3].title, kCafe);

    EXPECT_TRUE(Lines().contains(Title(kLodz)));
}

// --csv writes the log's texts from its bytes, not from strings: in each
// encoding a log can have, the rows must be those of the records read as
// text, and every title and comment must come out in UTF-8.
TEST_F(MixedEncoding, CsvGivesEveryTextInUtf8InEachEncoding) {
    const QStringList session = Ended(kDate, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
    QStringList euro = QStringList{Title(QStringLiteral("\u20ac 5, \"caf\u00e9\""))} + session;
    euro.insert(euro.size() - 1, Comment(QStringLiteral("\u0160koda \u00ff")));
    const QStringList utf8 = QStringList{Title(kLodz)} + session;
    // Plain ASCII for megabytes, Windows-1252 only at its end.
    QStringList long1252 = Header();
    while (long1252.size() < 100000) {
        long1252 += session;
    }
    long1252 += euro;
    const struct {
        QByteArray bytes;
        QStringList texts;
    } logs[] = {
        {original, {kLodz, kCafe, QStringLiteral("x\u00ff")}},
        {EncodeWindows1252(JoinLines(Header() + euro)),
         {QStringLiteral("\u20ac 5, \"\"caf\u00e9\"\""), QStringLiteral("\u0160koda \u00ff")}},
        {JoinLines(Header() + utf8 + euro).toUtf8(), {kLodz, QStringLiteral("\u0160koda")}},
        {EncodeWindows1252(JoinLines(long1252)), {QStringLiteral("\u0160koda \u00ff")}},
    };
    const RecordContext context{test.program.messages, test.formats, test.program.timeSeparator};
    for (const auto& [bytes, texts] : logs) {
        const LogText log(bytes);
        QByteArray csv;
        ASSERT_TRUE(WriteSessionsCsv(log, context, [&csv](QByteArrayView piece) {
            csv.append(piece);
            return true;
        }));
        EXPECT_EQ(csv, SessionsCsv(ReadSessionRecords(log, context), test.program.messages));
        for (const QString& text : texts) {
            EXPECT_TRUE(csv.contains(text.toUtf8())) << text.toStdString();
        }
    }
}

TEST_F(MixedEncoding, HistoryEditsChangeOnlyTheirOwnLines) {
    // A title that Windows ANSI lacks goes in as UTF-8, and nothing else moves.
    ASSERT_EQ(history.SaveTitle(history.Read().Shown(5), kGdansk), LogOutcome::Done);
    const QByteArray titled = (Title(kGdansk) + QStringLiteral("\r\n")).toUtf8();
    EXPECT_EQ(Bytes(), OriginalWith(LastBlock(), 0, titled));
    const QStringList titles = history.Read().TitleList();
    EXPECT_EQ(titles.at(1), kLodz);
    EXPECT_EQ(titles.at(3), kCafe);
    EXPECT_EQ(titles.at(5), kGdansk);

    // One that fits stays in Windows ANSI, as in any such file.
    WriteBytes(original);
    ASSERT_EQ(history.SaveTitle(history.Read().Shown(5), QStringLiteral("thé")), LogOutcome::Done);
    EXPECT_EQ(Bytes(), OriginalWith(LastBlock(), 0, "Title = th\xe9\r\n"));
}

TEST_F(MixedEncoding, CommentAtTheEndKeepsEveryOtherLine) {
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.AppendEndComment(kGdansk), LogOutcome::Done);
    // The final empty line makes way for the comment and comes back after it.
    EXPECT_EQ(Bytes(), original.first(original.size() - 2) +
                           (Comment(kGdansk) + QStringLiteral("\r\n\r\n")).toUtf8());
    EXPECT_EQ(history.Read().SessionDetails(5)->comment, kGdansk);
    EXPECT_EQ(history.Read().TitleList().at(1), kLodz);
}

TEST_F(MixedEncoding, SessionsAppendedReadBackAndLeaveTheRestAlone) {
    SessionLog log(LogContextOf(test.program));
    ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
    log.AppendTitleLine(kGdansk);
    ASSERT_EQ(log.AppendLogInLine(QStringLiteral("11:00:00"), kDate), LogOutcome::Done);
    EXPECT_TRUE(Bytes().startsWith(original));
    const QStringList titles = history.Read().TitleList();
    ASSERT_EQ(titles.size(), 7);
    EXPECT_EQ(titles.at(1), kLodz);
    EXPECT_EQ(titles.at(3), kCafe);
    EXPECT_EQ(titles.at(6), kGdansk);
}

}  // namespace
}  // namespace wendmark
