// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A log loaded from its file reads as the same bytes held in memory, and
// stays as it was read while the file is replaced or grows.
#include <gtest/gtest.h>

#include "core/common/Messages.h"
#include "core/log/LogText.h"
#include "core/platform/TextFile.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// The counts are asserted first: a difference returns from here before a line that one side lacks
// is asked for. Raw bytes and decoded text are both compared, since a wrong guess at the encoding
// would alter only the latter.
void ExpectSameLines(const LogText& loaded, const LogText& held) {
    ASSERT_EQ(loaded.LineCount(), held.LineCount());
    for (qsizetype line = 0; line < held.LineCount(); ++line) {
        EXPECT_EQ(loaded.LineBytes(line), held.LineBytes(line)) << line;
        EXPECT_EQ(loaded.Line(line), held.Line(line)) << line;
    }
    EXPECT_EQ(loaded.IsUtf8(), held.IsUtf8());
    EXPECT_EQ(loaded.EndsWithLineEnd(), held.EndsWithLineEnd());
}

TEST(LogTextTest, AFileReadsAsItsBytesInEveryEncodingAndLength) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("wendmark.log"));
    // The byte e9 before a line end is not valid UTF-8, so that text can only be read as
    // Windows-1252, while the Cyrillic title is well-formed UTF-8. The last case also mixes both
    // kinds of line end.
    const QByteArray contents[] = {
        {},
        "one line without its end",
        "Title = caf\xe9\r\n\r\nLogged in at 10:00:00\r\n",                  // Windows-1252
        "Title = \xd0\x9d\xd0\xbe\xd0\xb2\xd1\x8b\xd0\xb9\r\n\n\r\nlast\n",  // UTF-8
    };
    for (const QByteArray& bytes : contents) {
        ASSERT_TRUE(ReplaceFileDurably(path, bytes));
        LogText loaded;
        ASSERT_TRUE(LogText::Load(path, &loaded, nullptr));
        EXPECT_EQ(loaded.bytes(), bytes);
        ExpectSameLines(loaded, LogText(bytes));
    }
}

// Labels are compared a word at a time: every length a catalogue's label
// can have must still match exactly, whichever byte differs.
TEST(LogTextTest, ALineBeginsWithALabelOnlyWhenEveryByteOfItIsThere) {
    const QByteArray line = "Logged off at 10:05:00 on Monday, 14 December 2026 and more";
    // Length 0 is included: an empty label begins every line.
    for (qsizetype length = 0; length <= line.size(); ++length) {
        const QByteArray label = line.first(length);
        EXPECT_TRUE(BeginsWithLabel(line, label)) << length;
        // The label is longer than the half line it is held against, so the comparison must not
        // run past the line's end. At length 0 this is the label "x" against an empty line.
        EXPECT_FALSE(BeginsWithLabel(line.first(length / 2), label + "x")) << length;
        for (qsizetype at = 0; at < length; ++at) {
            QByteArray other = label;
            // Flips one bit, so exactly one byte differs: at 0 the "L" becomes "l". Each position
            // is tried, so a difference in the last odd bytes is caught as well as one in a full
            // word.
            other[at] = char(other[at] ^ 0x20);
            EXPECT_FALSE(BeginsWithLabel(line, other)) << length << " " << at;
        }
    }
}

TEST(LogTextTest, TheTextReadStaysWhileTheFileIsReplacedOrGrows) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("wendmark.log"));
    ASSERT_TRUE(ReplaceFileDurably(path, "first\r\nsecond\r\n"));
    LogText loaded;
    ASSERT_TRUE(LogText::Load(path, &loaded, nullptr));
    // The copy has to keep the text alive by itself, since the file changes and the object it was
    // copied from is emptied before it is read.
    const LogText copy = loaded;
    ASSERT_TRUE(AppendFileBytes(path, "third\r\n"));
    ASSERT_TRUE(ReplaceFileDurably(path, "other\r\n"));
    loaded = LogText();
    // The line end after "second" closes that line and does not open a third.
    EXPECT_EQ(copy.LineCount(), 2);
    EXPECT_EQ(copy.Line(1), QStringLiteral("second"));
}

// The same error object serves both calls, so the second has to overwrite the first message.
TEST(LogTextTest, AFolderOrAMissingFileIsToldAsSuch) {
    TempFolder folder;
    LogText loaded;
    FileError error;
    EXPECT_FALSE(LogText::Load(folder.path(), &loaded, &error));
    EXPECT_EQ(error.message, kMsgFileIsFolder);
    EXPECT_FALSE(LogText::Load(folder.file(QStringLiteral("missing.log")), &loaded, &error));
    EXPECT_EQ(error.message, kMsgFileCannotRead);
    EXPECT_FALSE(error.reason.isEmpty());
}

TEST(LogTextTest, WhatCannotBeMappedIsReadAsAStream) {
    LogText loaded;
    // The device has no contents to map and gives its end at the first read, so the load succeeds
    // with no lines.
    ASSERT_TRUE(LogText::Load(QStringLiteral("/dev/null"), &loaded, nullptr));
    EXPECT_EQ(loaded.LineCount(), 0);
}

}  // namespace
}  // namespace wendmark
