// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/log/ViewerText.h"
#include "log/LogFixture.h"

namespace wendmark {
namespace {

// Checks how the bytes of a log become the lines and text that the viewer shows, and how text is
// cut up for printing. Shown collects the lines of a ViewerText through LineCount and Line, and
// HeaderBytes gives a log with no session, to be used alone or with more bytes added.
class ViewerTextTest : public ::testing::Test, public testing::LogFixture {
  protected:
    QStringList Shown(const QByteArray& bytes) const {
        const ViewerText text(bytes, test.program.messages);
        QStringList lines;
        for (qsizetype i = 0; i < text.LineCount(); ++i) {
            lines.append(text.Line(i));
        }
        return lines;
    }
    QByteArray HeaderBytes() const {
        return (Header().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    }
};

TEST_F(ViewerTextTest, HeaderOnlyLogEndsWithMessage158) {
    EXPECT_EQ(Shown(HeaderBytes()), (Header() + QStringList{QString(), QString(), M(158)}));
    // The first of the three line breaks closes the header's last line; the other two make the
    // blank lines above the message.
    EXPECT_TRUE(ViewerText(HeaderBytes(), test.program.messages)
                    .WholeText()
                    .endsWith(QStringLiteral("\r\n\r\n\r\n") + M(158)));
}

// The viewer shows a log of any size whole, so no advice to start a new
// one stands above a long log.
TEST_F(ViewerTextTest, LongLogIsShownFromItsFirstLine) {
    QByteArray bytes = HeaderBytes() + (M(13) + QStringLiteral("10:00:00")).toLatin1() + "\r\n";
    bytes += QByteArray(32000, 'x') + "\r\n";
    const QStringList lines = Shown(bytes);
    EXPECT_EQ(lines.first(), Header().first());
    EXPECT_FALSE(lines.contains(M(242)));
    EXPECT_EQ(lines.last(), QString(32000, QLatin1Char('x')));
}

TEST_F(ViewerTextTest, PrintPiecesAreOf200Characters) {
    const QStringList pieces = PrintPieces(QString(450, QLatin1Char('a')));
    // Stops the test here if the count is wrong, since at() below needs all three pieces: 200 +
    // 200 + 50 = 450.
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces.at(0).size(), 200);
    EXPECT_EQ(pieces.at(1).size(), 200);
    EXPECT_EQ(pieces.at(2).size(), 50);
    EXPECT_TRUE(PrintPieces(QString()).isEmpty());
}

TEST_F(ViewerTextTest, Utf8LogIsShownAsUtf8AndOtherBytesAsWindowsAnsi) {
    EXPECT_EQ(Shown("caf\xc3\xa9\r\n").first(), QStringLiteral("café"));
    // A lone E9 byte is not valid UTF-8, so the text is read in the Windows code page, where it is
    // the same letter.
    EXPECT_EQ(Shown("caf\xe9\r\n").first(), QStringLiteral("café"));
}

}  // namespace
}  // namespace wendmark
