// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Lines found a piece at a time, or as a reader jumps about, are the lines
// that the whole index of the same bytes finds.
#include <gtest/gtest.h>

#include "core/log/LazyLineIndex.h"
#include "core/log/LogText.h"

namespace wendmark {
namespace {

QByteArray ManyLines(int count) {
    QByteArray bytes;
    for (int line = 0; line < count; ++line) {
        bytes +=
            QByteArray(line % 7, 'x') + QByteArray::number(line) + (line % 3 == 0 ? "\n" : "\r\n");
    }
    return bytes;
}

const QByteArray kTexts[] = {
    {},
    "one line without its end",
    "\r\n",
    "\n\n\r\n",
    "a\rb\r\n\r\nlast",
    "Title = caf\xe9\r\n\r\nLogged in at 10:00:00\r\n",
    ManyLines(1000),
    ManyLines(1000) + "end without a line end",
};

qsizetype LongestOf(const LogText& whole) {
    qsizetype longest = 0;
    for (qsizetype line = 0; line < whole.LineCount(); ++line) {
        longest = std::max(longest, whole.LineBytes(line).size());
    }
    return longest;
}

TEST(LazyLineIndexTest, PiecesOfAnySizeFindTheLinesOfTheWholeIndex) {
    for (const QByteArray& bytes : kTexts) {
        const LogText whole(bytes);
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096)}) {
            LazyLineIndex lines(bytes);
            qsizetype known = 0;
            while (!lines.Whole()) {
                lines.FindMore(piece);
                ASSERT_GT(lines.KnownLineCount(), known) << "each piece finds a line";
                known = lines.KnownLineCount();
            }
            ASSERT_EQ(lines.KnownLineCount(), whole.LineCount()) << bytes.left(40).toStdString();
            EXPECT_EQ(lines.LongestKnownLine(), LongestOf(whole));
            for (qsizetype line = 0; line < whole.LineCount(); ++line) {
                EXPECT_EQ(lines.Line(line), whole.LineBytes(line)) << line;
            }
            EXPECT_TRUE(lines.Line(whole.LineCount()).isEmpty());
        }
    }
}

TEST(LazyLineIndexTest, ALineAskedForIsFoundInAnyOrder) {
    // More than the piece that one look finds ahead.
    const QByteArray bytes = ManyLines(300000);
    const LogText whole(bytes);
    LazyLineIndex lines(bytes);
    // Ahead first, then back across the marks, then on line by line.
    for (const qsizetype line : {700, 0, 699, 64, 63, 128, 65, 66, 67, 500}) {
        EXPECT_EQ(lines.Line(line), whole.LineBytes(line)) << line;
    }
    EXPECT_LT(lines.KnownLineCount(), whole.LineCount()) << "only about as far as asked";
    EXPECT_EQ(lines.Line(299999), whole.LineBytes(299999));
    EXPECT_EQ(lines.Line(150001), whole.LineBytes(150001));
    EXPECT_TRUE(lines.Line(-1).isEmpty());
    EXPECT_TRUE(lines.Line(300000).isEmpty());
    EXPECT_TRUE(lines.Whole());
    EXPECT_EQ(lines.KnownLineCount(), whole.LineCount());
}

}  // namespace
}  // namespace wendmark
