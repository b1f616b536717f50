// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/platform/Profile.h"
#include "core/platform/TextFile.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Checks that values in an INI-style file are found, read and written back as expected. Most tests
// put exact bytes into test.ini in the fixture's own temporary folder, then read single values or
// compare the whole file after the writes. The quoting tests work on bare lists of lines and touch
// no file. Read passes "NUL" as the default, so that a key that is missing can be told from one
// that is present but empty.
class ProfileTest : public ::testing::Test {
  protected:
    QString Ini() const { return folder.file(QStringLiteral("test.ini")); }
    QString Read(const char* section, const char* key) const {
        return ReadProfileText(Ini(), QLatin1String(section), QLatin1String(key),
                               QStringLiteral("NUL"));
    }
    TempFolder folder;
};

TEST_F(ProfileTest, SectionsAndKeysMatchWithoutRegardToCase) {
    folder.Write(QStringLiteral("test.ini"),
                 "[Main]\r\nLeft= 120\r\n\r\n[Log Viewer]\r\nwidth=4000\r\nEmpty=\r\n");
    // The blank after "Left=" is not part of the value.
    EXPECT_EQ(Read("MAIN", "LEFT"), QStringLiteral("120"));
    EXPECT_EQ(Read("log viewer", "Width"), QStringLiteral("4000"));
    EXPECT_EQ(Read("Log Viewer", "Empty"), QString());
    // Left exists, but in [Main]: a key is not looked for outside its section.
    EXPECT_EQ(Read("Log Viewer", "Left"), QStringLiteral("NUL"));
    EXPECT_EQ(Read("Watch", "Left"), QStringLiteral("NUL"));
    EXPECT_EQ(ReadProfileText(folder.file(QStringLiteral("none.ini")), QStringLiteral("Main"),
                              QStringLiteral("Left"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST_F(ProfileTest, ValuesAreReadWhole) {
    // 300 characters would not fit a 256-byte buffer, so a reader that cuts values at such a size
    // fails here.
    const QByteArray longValue(300, 'x');
    folder.Write(QStringLiteral("test.ini"), "[S]\r\nK=" + longValue + "\r\n");
    EXPECT_EQ(Read("S", "K"), QString(300, QLatin1Char('x')));
}

struct QuoteCase {
    const char* stored;  // the value as the file holds it
    const char* read;
};

class EnclosingQuotes : public ::testing::TestWithParam<QuoteCase> {};

// Blanks around the value go first, then one quote from each end: ""twice"" keeps its inner pair,
// and a lone quote stays because it has no partner.
TEST_P(EnclosingQuotes, OnePairIsNotPartOfTheValue) {
    const QStringList lines = {QStringLiteral("[Config]"),
                               QStringLiteral("File=") + QString::fromUtf8(GetParam().stored)};
    const QString read = ReadProfileValue(lines, QStringLiteral("Config"), QStringLiteral("File"),
                                          QStringLiteral("NUL"));
    EXPECT_EQ(read, QString::fromUtf8(GetParam().read));
    // Written back, the value reads the same again.
    QStringList written;
    // Starting from an empty list, this must also create the section. A value that itself begins
    // and ends with a quote, such as "twice", needs a further pair when stored, or it would read
    // back as twice.
    SetProfileValue(&written, QStringLiteral("Config"), QStringLiteral("File"), read);
    EXPECT_EQ(ReadProfileValue(written, QStringLiteral("Config"), QStringLiteral("File"), {}),
              read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, EnclosingQuotes,
    ::testing::Values(QuoteCase{"\"/home/a/my office.cfg\"", "/home/a/my office.cfg"},
                      QuoteCase{"  \"/home/a/x.cfg\"  ", "/home/a/x.cfg"}, QuoteCase{"\"\"", ""},
                      QuoteCase{"\"", "\""}, QuoteCase{"\"a\" and \"b\"", "a\" and \"b"},
                      QuoteCase{"\"\"twice\"\"", "\"twice\""},
                      QuoteCase{"say \"hi\"", "say \"hi\""}));

TEST_F(ProfileTest, WritingReplacesOnlyItsKeyAndKeepsEveryOtherLine) {
    folder.Write(QStringLiteral("test.ini"),
                 "; comment\r\n[Main]\r\nLeft=1\r\nOther=keep\r\n\r\n[Watch]\r\nTop=2\r\n");
    // The key is found whatever its case, and its line takes the caller's spelling and leading
    // blank: Left=1 becomes LEFT= 5.
    ASSERT_TRUE(WriteProfileText(Ini(), QStringLiteral("main"), QStringLiteral("LEFT"),
                                 QStringLiteral(" 5")));
    // A new key goes after the section's last entry, before the blank line that parts it from
    // [Watch].
    ASSERT_TRUE(WriteProfileText(Ini(), QStringLiteral("Main"), QStringLiteral("New"),
                                 QStringLiteral("n")));
    ASSERT_TRUE(
        WriteProfileText(Ini(), QStringLiteral("Fresh"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(
        folder.Read(QStringLiteral("test.ini")),
        QByteArray(
            "; comment\r\n[Main]\r\nLEFT= 5\r\nOther=keep\r\nNew=n\r\n\r\n[Watch]\r\nTop=2\r\n"
            "\r\n[Fresh]\r\nK=v\r\n"));
}

TEST_F(ProfileTest, WritingCreatesTheFileAndKeepsValuesOnOneLine) {
    ASSERT_TRUE(WriteProfileText(Ini(), QStringLiteral("S"), QStringLiteral("K"),
                                 QStringLiteral("two\r\nlines")));
    // CR and LF each become a blank, hence two of them; a raw line break would leave "lines" on a
    // line of its own.
    EXPECT_EQ(folder.Read(QStringLiteral("test.ini")), QByteArray("[S]\r\nK=two  lines\r\n"));
}

TEST_F(ProfileTest, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteProfileText(folder.file(QStringLiteral("no/such/dir.ini")),
                                  QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
}

}  // namespace
}  // namespace wendmark
