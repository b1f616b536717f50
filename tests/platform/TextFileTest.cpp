// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "core/platform/FolderLock.h"
#include "core/platform/MappedFile.h"
#include "core/platform/TextFile.h"
#include "support/ChildSaying.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Tests the reading and writing of text files whose lines are Windows-1252 or UTF-8, and the rule
// that a failed write leaves the old file whole. Encoding tests compare exact bytes, because a
// file is decoded line by line and a wrong choice may show only on reading back. File tests work
// in a temporary folder of their own, and many look for scratch files left beside the target.
// Where the file system itself must refuse, a forked child mounts a read-only or tiny one over the
// folder and sends its findings back through a pipe.
TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) {
        all.append(static_cast<char>(i));
    }
    // The code page leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they too must decode to
    // something that encodes back to the same byte.
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
    EXPECT_EQ(DecodeWindows1252("\x80\x93\xe9"), QString::fromUtf8("€“é"));
    // A character the code page has no byte for, here ł, is lost as "?", so EncodeWindows1252
    // alone cannot store such a text.
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a€ł")), QByteArray("a\x80?"));
}

TEST(SplitLines, AcceptsCrLfAndBareLf) {
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\nc")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // A line end closes a line and opens no new one: two line ends give two lines, the second
    // empty, not three. JoinLines ends the last line too and so gives back the same text.
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\n\r\n")),
              QStringList({QStringLiteral("a"), QString()}));
    EXPECT_TRUE(SplitLines(QString()).isEmpty());
    EXPECT_EQ(JoinLines({QStringLiteral("a"), QString()}), QStringLiteral("a\r\n\r\n"));
}

TEST(ReplaceFileDurably, ReplacesWholeAndReportsAFolder) {
    TempFolder folder;
    folder.Write(QStringLiteral("f.txt"), "old");
    FileError error;
    ASSERT_TRUE(ReplaceFileDurably(folder.file(QStringLiteral("f.txt")), "new", &error,
                                   QStringLiteral("~scratch")));
    EXPECT_EQ(folder.Read(QStringLiteral("f.txt")), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
    EXPECT_FALSE(ReplaceFileDurably(folder.path(), "x", &error));
    EXPECT_EQ(error.path, folder.path());
    EXPECT_EQ(error.message, kMsgFileIsFolder);
    EXPECT_EQ(FileErrorText(error, MessageCatalogue()),
              folder.path() + QStringLiteral(" is a folder, not a file."));
}

// Save As copies a log from its map; another program may cut the log
// short meanwhile, by whole pages (the copy's reads fail) or within its
// last page (the copy's reads give zeros), and the copy must not then
// stand as a whole one.
class CopyOfACutFile : public ::testing::TestWithParam<qint64> {};

TEST_P(CopyOfACutFile, ReplacesNothingAndNamesTheSource) {
    TempFolder folder;
    const QString source = folder.file(QStringLiteral("source.log"));
    const QString target = folder.file(QStringLiteral("copy.log"));
    // 12388 bytes: three full pages of 4096 and 100 bytes on a fourth.
    folder.Write(QStringLiteral("source.log"), QByteArray(3 * 4096 + 100, 'x'));
    folder.Write(QStringLiteral("copy.log"), "old copy");
    const std::shared_ptr<const MappedFile> map = MappedFile::Open(source, nullptr);
    ASSERT_TRUE(map);
    // fromRawData copies nothing: the bytes are read from the map during the copy, so the cut
    // below reaches them, and `map` must outlive `bytes`.
    const QByteArray bytes = QByteArray::fromRawData(map->bytes().data(), map->bytes().size());

    ASSERT_TRUE(QFile::resize(source, GetParam()));
    FileError error;
    // The function passed in lets the copy ask whether its source is still whole. Here it says no,
    // so the target must not be replaced, and the error names the source rather than the target.
    EXPECT_FALSE(ReplaceFileWithCopy(
        target, bytes, source, [&map] { return !map->CutShort(); }, &error));
    EXPECT_EQ(error.message, kMsgFileCutShortMeanwhile);
    EXPECT_EQ(error.path, source);
    EXPECT_EQ(folder.Read(QStringLiteral("copy.log")), QByteArray("old copy"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A length of 10 leaves only the first page backed by the file, so reading the other three raises
// a bus error. 12338 takes 50 bytes off the fourth page, which stays readable and shows zeros
// there.
INSTANTIATE_TEST_SUITE_P(Lengths, CopyOfACutFile, ::testing::Values(10, 3 * 4096 + 50));

TEST(ReplaceFileWithCopy, CopiesAWholeSource) {
    TempFolder folder;
    const QString source = folder.file(QStringLiteral("source.log"));
    folder.Write(QStringLiteral("source.log"), "log");
    const std::shared_ptr<const MappedFile> map = MappedFile::Open(source, nullptr);
    ASSERT_TRUE(map);
    ASSERT_TRUE(
        ReplaceFileWithCopy(folder.file(QStringLiteral("copy.log")),
                            QByteArray::fromRawData(map->bytes().data(), map->bytes().size()),
                            source, [&map] { return !map->CutShort(); }));
    EXPECT_EQ(folder.Read(QStringLiteral("copy.log")), QByteArray("log"));
}

TEST(AppendFileBytes, AppendsAndCreates) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("a.log"));
    ASSERT_TRUE(AppendFileBytes(path, "one\r\n"));
    ASSERT_TRUE(AppendTextLines(path, {QStringLiteral("two")}));
    EXPECT_EQ(folder.Read(QStringLiteral("a.log")), QByteArray("one\r\ntwo\r\n"));
    ASSERT_TRUE(TruncateFile(path, 3));
    EXPECT_EQ(folder.Read(QStringLiteral("a.log")), QByteArray("one"));
}

struct TextCase {
    const char* text;  // UTF-8
    bool ansi;         // written as Windows-1252
};

class TextRule : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRule, WhatIsWrittenIsReadBackExactly) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QByteArray bytes = EncodeText(text);
    EXPECT_EQ(DecodeText(bytes), text);
    // EncodeWindows1252 writes "?" for what does not fit, so the bytes of a text that needs UTF-8
    // cannot match it by chance.
    EXPECT_EQ(bytes == EncodeWindows1252(text), GetParam().ansi);
    // Pure ASCII has the same bytes in both encodings and so matches UTF-8 even where `ansi` is
    // set.
    EXPECT_EQ(bytes == text.toUtf8(), !GetParam().ansi || IsAscii(text));
}

// "Ã©" fits Windows-1252 as C3 A9, but those two bytes are UTF-8 for "é" and would be read back as
// that, so it is written as C3 83 C2 A9. One such line puts the whole text into UTF-8. 0x81 and
// 0x8D can stay single bytes, since neither can begin a UTF-8 character.
INSTANTIATE_TEST_SUITE_P(Texts, TextRule,
                         ::testing::Values(TextCase{"Logged in at 17:45:09", true},
                                           TextCase{"café € – ‰", true},
                                           TextCase{"/home/łukasz/wendmark.cfg", false},
                                           TextCase{"вторник, 15 декабря 2026 г.", false},
                                           TextCase{"Τρίτη, 15 Δεκεμβρίου 2026", false},
                                           // Windows-1252 bytes that would read as UTF-8 "é".
                                           TextCase{"Ã©", false}, TextCase{"\u0081\u008d", true},
                                           // ... also on one line of several.
                                           TextCase{"café\r\nÃ©\r\n", false}));

TEST(TextRule, EachLineIsReadInItsOwnEncoding) {
    // The literal is broken before "d" because a hex escape takes in every hex digit that follows,
    // and B3D would be too large for a char.
    const QByteArray mixed(
        "Title = \xc5\x81\xc3\xb3"
        "d\xc5\xba\r\nx\xff\r\n\xe9");
    // The first line is valid UTF-8 and read as such; FF and a lone E9 are not, so their lines are
    // read as Windows-1252.
    EXPECT_EQ(DecodeText(mixed), QString::fromUtf8("Title = Łódź\r\nxÿ\r\né"));
    EXPECT_EQ(EncodingOf(mixed), TextEncoding::Mixed);
    EXPECT_EQ(EncodingOf("caf\xe9\r\nx\xff"), TextEncoding::Windows1252);
    EXPECT_EQ(EncodingOf("caf\xc3\xa9\r\n"), TextEncoding::Utf8);
    EXPECT_EQ(EncodingOf("cafe\r\n"), TextEncoding::Ascii);
}

struct EditCase {
    const char* before;  // the file's bytes
    const char* edited;  // its lines after the edit, UTF-8, one per line
    const char* after;   // the bytes written
};

class EditedLines : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedLines, KeepTheBytesOfEveryLineLeftAlone) {
    const QStringList lines = QString::fromUtf8(GetParam().edited).split(QLatin1Char('\n'));
    const QByteArray bytes = EncodeEditedLines(GetParam().before, lines);
    EXPECT_EQ(bytes, QByteArray(GetParam().after));
    EXPECT_EQ(SplitLines(DecodeText(bytes)), lines);
}

// In the second case the line "xÿ" keeps its bare LF, while the line added after it ends in CR LF.
// "ń" has no Windows-1252 byte and becomes C5 84.
INSTANTIATE_TEST_SUITE_P(
    Files, EditedLines,
    ::testing::Values(
        // Mixed: only the new line is written, in Windows ANSI where it fits.
        EditCase{"\xc5\x81\r\nx\xff\r\n", "Ł\nthé\nxÿ", "\xc5\x81\r\nth\xe9\r\nx\xff\r\n"},
        EditCase{"\xc5\x81\r\nx\xff\n", "Ł\nxÿ\nń", "\xc5\x81\r\nx\xff\n\xc5\x84\r\n"},
        // UTF-8 stays UTF-8 even when every character would fit.
        EditCase{"caf\xc3\xa9\r\n", "café\nthé", "caf\xc3\xa9\r\nth\xc3\xa9\r\n"},
        // Windows ANSI that cannot take the line becomes UTF-8 whole.
        EditCase{"caf\xe9\r\n", "café\nń", "caf\xc3\xa9\r\n\xc5\x84\r\n"}));

TEST(TextRule, FilesTheOriginalWroteStayByteForByte) {
    TempFolder folder;
    QByteArray ansi("[Exit]\r\nCurrency=Fr.\r\n");
    // The line starts with the 32 bytes from 0xA0 to 0xBF, which in UTF-8 may only follow a lead
    // byte, so it cannot be taken for UTF-8.
    for (int byte = 0xA0; byte < 0x100; ++byte) {
        ansi += static_cast<char>(byte);
    }
    ansi += "\x80\x93\r\n";
    folder.Write(QStringLiteral("old.cfg"), ansi);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(folder.file(QStringLiteral("old.cfg")), &lines));
    ASSERT_TRUE(ReplaceTextLines(folder.file(QStringLiteral("old.cfg")), lines));
    EXPECT_EQ(folder.Read(QStringLiteral("old.cfg")), ansi);
}

struct AppendCase {
    const char* existing;  // the file's bytes
    const char* appended;  // UTF-8 text
    const char* encoding;  // the file's after the append: "ansi" or "utf8"
};

class AppendKeepsOneEncoding : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendKeepsOneEncoding, AndReadsBackWhole) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("a.log"));
    const QByteArray existing(GetParam().existing);
    folder.Write(QStringLiteral("a.log"), existing);
    const QString appended = QString::fromUtf8(GetParam().appended);
    ASSERT_TRUE(AppendText(path, appended, nullptr, QStringLiteral("~scratch")));
    const QByteArray after = folder.Read(QStringLiteral("a.log"));
    EXPECT_EQ(DecodeText(after), DecodeText(existing) + appended);
    // ASCII is valid UTF-8 as well, so it is ruled out; otherwise a file that never left ASCII
    // would count as "utf8".
    EXPECT_EQ(IsValidUtf8(after) && !IsAscii(after), QByteArray(GetParam().encoding) == "utf8");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
}

// The file and the new text decide together. "thé" fits and goes on as Windows-1252; "Łódź" does
// not, and the existing "café" turns into UTF-8 with it. Into an empty file "Ã©" goes as UTF-8,
// since its Windows-1252 bytes would read as "é".
INSTANTIATE_TEST_SUITE_P(Cases, AppendKeepsOneEncoding,
                         ::testing::Values(AppendCase{"ascii\r\n", "café\r\n", "ansi"},
                                           AppendCase{"caf\xe9\r\n", "thé\r\n", "ansi"},
                                           AppendCase{"caf\xe9\r\n", "Łódź\r\n", "utf8"},
                                           AppendCase{"ascii\r\n", "Łódź\r\n", "utf8"},
                                           AppendCase{"\xc5\x81\xc3\xb3"
                                                      "d\xc5\xba\r\n",
                                                      "café\r\n", "utf8"},
                                           AppendCase{"", "Ã©", "utf8"}));

// The expected bytes are given in full, since the decoded text would be the same if the appended
// line were written in the other encoding.
struct LookBackCase {
    QByteArray existing;
    const char* appended;  // UTF-8
    QByteArray after;
};

// More plain ASCII lines than an append reads at once.
const QByteArray kAsciiLines = QByteArray("Logged in at 10:00:00\r\n").repeated(20000);

// Every byte that Windows-1252 reads beyond ASCII, on one line.
QByteArray HighBytes() {
    QByteArray bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        bytes += char(byte);
    }
    return bytes;
}

// A Windows-1252 file of several of the conversion's pieces: a line of
// high bytes lies across the 8 MiB mark, runs of ASCII of many lengths lie
// between high bytes, and `last` ends the file.
QByteArray AcrossTheMapsEdge(const QByteArray& last) {
    constexpr qsizetype kEdge = qsizetype(8) << 20;
    QByteArray bytes = "caf\xe9\r\n";
    const QByteArray line = QByteArray(998, 'a') + "\r\n";
    // Fills up in lines of 1000 bytes to just short of the mark: 6 + 8388 * 1000 = 8388006 bytes,
    // with the mark at 8388608.
    while (bytes.size() + line.size() < kEdge - 2) {
        bytes += line;
    }
    // 600 bytes of "b" bring the size to two short of the mark. "x" then takes the last but one
    // byte before it, the first E9 the last one and the second E9 the first byte after, so the
    // mark parts the pair.
    bytes += QByteArray(kEdge - 2 - bytes.size(), 'b') + "x\xe9\xe9y\r\n";
    // None, one, and lengths at and just below 1024 and 65536, where work done in blocks is
    // likeliest to slip. FC and 80 on either side must be converted whatever lies between.
    for (const qsizetype run : {0, 1, 1023, 1024, 4000, 65535, 65536, 200000}) {
        bytes += "\xfc" + QByteArray(run, 'c') + "\x80\r\n";
    }
    return bytes + last;
}

// One line of 3 MiB: Windows-1252 at its start, what would read as UTF-8 at
// its end.
const QByteArray kLongLine = "\xe9" + QByteArray(3 << 20, 'a') + "\xc3\xa9\r\n";

class AppendLooksBack : public ::testing::TestWithParam<LookBackCase> {};

TEST_P(AppendLooksBack, ToTheLastLineBeyondAscii) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("a.log"));
    folder.Write(QStringLiteral("a.log"), GetParam().existing);
    const QString appended = QString::fromUtf8(GetParam().appended);
    ASSERT_TRUE(AppendText(path, appended, nullptr, QStringLiteral("~scratch")));
    const QByteArray after = folder.Read(QStringLiteral("a.log"));
    EXPECT_TRUE(after == GetParam().after);
    EXPECT_EQ(DecodeText(after), DecodeText(GetParam().existing) + appended);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
}

// kAsciiLines is 460000 bytes that fit either encoding, so the line before it must be found to
// settle how "thé" is written: E9 after "café" in Windows-1252, C3 A9 after "Ł" in UTF-8. "Łódź"
// does not fit a Windows-1252 file, so such a file is converted whole, unless a line of it is
// UTF-8 already; then the old bytes stay and only the new line is added in UTF-8. Some expected
// conversions are made in one go with DecodeWindows1252, to check the work done in pieces.
INSTANTIATE_TEST_SUITE_P(
    Files, AppendLooksBack,
    ::testing::Values(
        LookBackCase{"caf\xe9\r\n" + kAsciiLines, "thé\r\n",
                     "caf\xe9\r\n" + kAsciiLines + "th\xe9\r\n"},
        LookBackCase{"\xc5\x81\r\n" + kAsciiLines, "thé\r\n",
                     "\xc5\x81\r\n" + kAsciiLines + "th\xc3\xa9\r\n"},
        // The one-time conversion, read and written a piece at a time.
        LookBackCase{"caf\xe9\r\n" + kAsciiLines.repeated(3) + "\x80\r\n", "Łódź\r\n",
                     "caf\xc3\xa9\r\n" + kAsciiLines.repeated(3) +
                         "\xe2\x82\xac\r\n\xc5\x81\xc3\xb3"
                         "d\xc5\xba\r\n"},
        // Each byte the code page has, and more than one on a line.
        LookBackCase{
            "a" + HighBytes() + "z\r\n" + kAsciiLines.repeated(3) + "\xe9t\xe9\r\n", "Łódź\r\n",
            DecodeWindows1252("a" + HighBytes() + "z\r\n").toUtf8() + kAsciiLines.repeated(3) +
                "\xc3\xa9t\xc3\xa9\r\n\xc5\x81\xc3\xb3"
                "d\xc5\xba\r\n"},
        LookBackCase{kAsciiLines, "Łódź\r\n",
                     kAsciiLines + "\xc5\x81\xc3\xb3"
                                   "d\xc5\xba\r\n"},
        // Mixed by hand: never converted; the new line follows the last one
        // beyond ASCII, and every line reads right.
        LookBackCase{"\xc5\x81\r\ncaf\xe9\r\n" + kAsciiLines, "ń\r\n",
                     "\xc5\x81\r\ncaf\xe9\r\n" + kAsciiLines + "\xc5\x84\r\n"},
        LookBackCase{"caf\xe9\r\n\xc5\x81\r\n" + kAsciiLines, "thé\r\n",
                     "caf\xe9\r\n\xc5\x81\r\n" + kAsciiLines + "th\xc3\xa9\r\n"},
        LookBackCase{AcrossTheMapsEdge("th\xe9\r\n"), "Łódź\r\n",
                     DecodeWindows1252(AcrossTheMapsEdge("th\xe9\r\n")).toUtf8() +
                         "\xc5\x81\xc3\xb3"
                         "d\xc5\xba\r\n"},
        LookBackCase{AcrossTheMapsEdge("\xc5\x81\r\nth\xe9\r\n"), "Łódź\r\n",
                     AcrossTheMapsEdge("\xc5\x81\r\nth\xe9\r\n") + "\xc5\x81\xc3\xb3"
                                                                   "d\xc5\xba\r\n"},
        // A line longer than a piece of the conversion is looked at whole:
        // its end alone would read as UTF-8.
        LookBackCase{kLongLine + "th\xe9\r\n", "Łódź\r\n",
                     DecodeWindows1252(kLongLine + "th\xe9\r\n").toUtf8() + "\xc5\x81\xc3\xb3"
                                                                            "d\xc5\xba\r\n"},
        // The conversion meets the UTF-8 line only after it wrote a piece.
        LookBackCase{"caf\xe9\r\n" + kAsciiLines.repeated(3) + "\xc5\x81\r\nth\xe9\r\n", "Łódź\r\n",
                     "caf\xe9\r\n" + kAsciiLines.repeated(3) +
                         "\xc5\x81\r\nth\xe9\r\n\xc5\x81\xc3\xb3"
                         "d\xc5\xba\r\n"}));

TEST(LooksLikeText, RefusesBinaryAndControlCharacters) {
    EXPECT_TRUE(LooksLikeText("Logged in\r\n\tx\r\n"));
    EXPECT_TRUE(LooksLikeText("caf\xe9\r\n"));
    EXPECT_TRUE(LooksLikeText("\xc5\x81\x1b"));  // UTF-8 may hold controls
    // The length is given because a literal alone would end at its NUL.
    EXPECT_FALSE(LooksLikeText(QByteArray("a\0b", 3)));
    // A control character passes in UTF-8 above, but in text that can only be Windows-1252, where
    // nearly every byte has a meaning, it speaks for binary data.
    EXPECT_FALSE(LooksLikeText("caf\xe9\x01"));
    EXPECT_FALSE(LooksLikeText("\x7f\xff\xfe"));
}

// Makes the file look as last written `seconds` ago.
void SetModified(const QString& path, int seconds) {
    QFile file(path);
    // ReadWrite, since WriteOnly alone would empty the file; setFileTime works on an open file
    // only.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

// A file reached through a link: `wendmark.ini` points to the real file in `dotfiles`. The real
// file has mode 0640, which differs from what a new file commonly gets, so a test can see whether
// the mode was carried over.
class Links : public ::testing::Test {
  protected:
    Links() {
        QDir().mkpath(folder.file(QStringLiteral("dotfiles")));
        folder.Write(QStringLiteral("dotfiles/wendmark.ini"), "old");
        QFile::setPermissions(target(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QFile::link(QStringLiteral("dotfiles/wendmark.ini"), link());
    }
    QString target() const { return folder.file(QStringLiteral("dotfiles/wendmark.ini")); }
    QString link() const { return folder.file(QStringLiteral("wendmark.ini")); }
    TempFolder folder;
};

TEST_F(Links, ReplacingThroughALinkReplacesItsTargetAndKeepsTheMode) {
    ASSERT_TRUE(ReplaceFileDurably(link(), "new"));
    // A rename onto the link's own name would have put a plain file in its place and left the real
    // file old.
    EXPECT_TRUE(QFileInfo(link()).isSymLink());
    EXPECT_EQ(folder.Read(QStringLiteral("dotfiles/wendmark.ini")), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dotfiles"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wendmark.ini")});
}

TEST_F(Links, ScratchFileNeverFollowsAPlantedLinkNorKeepsAStaleFile) {
    folder.Write(QStringLiteral("victim"), "precious");
    // The scratch name is already taken by a link to another file. Opened as it is, it would let
    // the new text overwrite "victim"; renamed over the log, it would turn the log into a link.
    // The checks below look for both.
    QFile::link(folder.file(QStringLiteral("victim")), folder.file(QStringLiteral("~scratch")));
    folder.Write(QStringLiteral("log"), "old");
    ASSERT_TRUE(ReplaceFileDurably(folder.file(QStringLiteral("log")), "new", nullptr,
                                   QStringLiteral("~scratch")));
    EXPECT_EQ(folder.Read(QStringLiteral("victim")), QByteArray("precious"));
    EXPECT_EQ(folder.Read(QStringLiteral("log")), QByteArray("new"));
    EXPECT_FALSE(QFileInfo(folder.file(QStringLiteral("log"))).isSymLink());

    // A file of ours under the name that every writer once shared, left by
    // an interrupted write, goes once nobody can still be writing it.
    QFile::remove(folder.file(QStringLiteral("~scratch")));
    folder.Write(QStringLiteral("~scratch"), "stale");
    // The file under the scratch name was written just now, so it may belong to a writer at work
    // and must survive this replacement.
    ASSERT_TRUE(ReplaceFileDurably(folder.file(QStringLiteral("log")), "newer", nullptr,
                                   QStringLiteral("~scratch")));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
    // At two minutes it counts as abandoned, and the next write that is given this name clears it
    // away.
    SetModified(folder.file(QStringLiteral("~scratch")), 120);
    ASSERT_TRUE(ReplaceFileDurably(folder.file(QStringLiteral("log")), "newest", nullptr,
                                   QStringLiteral("~scratch")));
    EXPECT_EQ(folder.Read(QStringLiteral("log")), QByteArray("newest"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
}

// Scratch files of writers, in the folder of the file they write.
class Scratch : public ::testing::Test {
  protected:
    QString Log() const { return folder.file(QStringLiteral("wendmark.log")); }
    // Hidden files are listed too, as a scratch name may start with a dot. The names come sorted,
    // which a comparison with a list relies on.
    QStringList Leftovers() const {
        return QDir(folder.path())
            .entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
    }
    TempFolder folder;
};

TEST_F(Scratch, WritersOfOneFileAtOnceNeverMeetOnTheirScratchFiles) {
    folder.Write(QStringLiteral("wendmark.log"), "start");
    std::atomic<int> failures = 0;
    // Both threads pass the same scratch name. If it were used as it is, one could rename or cut
    // the file the other was still filling.
    auto writer = [&](char letter) {
        for (int i = 0; i < 200; ++i) {
            if (!ReplaceFileDurably(Log(), QByteArray(1000, letter), nullptr,
                                    QStringLiteral("~endmark.tmp"))) {
                ++failures;
            }
        }
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const QByteArray last = folder.Read(QStringLiteral("wendmark.log"));
    // Which thread ends last is open, but the file must be 1000 bytes of one letter; a mix would
    // mean that the two shared a scratch file.
    EXPECT_TRUE(last == QByteArray(1000, 'a') || last == QByteArray(1000, 'b'));
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(Scratch, OnlyLeftoversOfGoneWritersAreRemoved) {
    // A pid beyond any the kernel hands out has no process.
    const QString gone = QStringLiteral("~endmark.tmp.2147483600.AbCd12");
    // This process is alive, so its file may still be in use. "notes" stands where a process
    // number would, so that file is no writer's and stays as the user's own.
    const QString mine = QStringLiteral("~endmark.tmp.%1.XyZ789").arg(::getpid());
    const QString users = QStringLiteral("~endmark.tmp.notes");
    for (const QString& name : {gone, mine, users}) {
        folder.Write(name, "half");
    }
    RemoveLeftoverScratchFiles(folder.path());
    EXPECT_EQ(Leftovers(), (QStringList{mine, users}));
}

TEST_F(Scratch, ReplacementRefusesAFileChangedSinceItWasRead) {
    folder.Write(QStringLiteral("wendmark.log"), "read");
    // Remembers the state of the file that the new text is based on. The replacement compares it
    // with the file as it stands, so that bytes another program adds in between are not lost.
    const FileStamp read = StampOf(Log());
    ASSERT_TRUE(read.exists);
    // Another program appends before the rename.
    ASSERT_TRUE(AppendFileBytes(Log(), " and appended"));
    FileError error;
    EXPECT_FALSE(ReplaceFileDurably(Log(), "rewritten", &error, {}, &read));
    EXPECT_EQ(error.message, kMsgFileChangedMeanwhile);
    EXPECT_EQ(folder.Read(QStringLiteral("wendmark.log")), QByteArray("read and appended"));
    // With a stamp taken after the change the same call goes through.
    const FileStamp now = StampOf(Log());
    EXPECT_TRUE(ReplaceFileDurably(Log(), "rewritten", &error, {}, &now));
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(Scratch, NewFileNeverReplacesOneThatHoldsTheName) {
    const QString backup = folder.file(QStringLiteral("logbak01.log"));
    ASSERT_TRUE(WriteNewFileDurably(backup, "first"));
    FileError error;
    // Unlike ReplaceFileDurably this call may only create: a taken name is an error, and the file
    // under it keeps its bytes.
    EXPECT_FALSE(WriteNewFileDurably(backup, "second", &error));
    EXPECT_EQ(error.message, kMsgFileExists);
    EXPECT_EQ(folder.Read(QStringLiteral("logbak01.log")), QByteArray("first"));
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(Scratch, NewFileTakesTheModeOfTheFileItCopies) {
    const QString log = Log();
    ASSERT_TRUE(ReplaceFileDurably(log, "private"));
    ASSERT_TRUE(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner));
    const QString backup = folder.file(QStringLiteral("logbak01.log"));
    // The last argument names the file whose mode is taken over, so the copy of a private log does
    // not become readable by others.
    ASSERT_TRUE(WriteNewFileDurably(backup, "private", nullptr, log));
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(backup).permissions() & others);
    EXPECT_EQ(folder.Read(QStringLiteral("logbak01.log")), QByteArray("private"));
}

TEST(FolderLock, IsHadByOneHolderAtATimeAndNotAfterTheWait) {
    TempFolder folder;
    auto first = std::make_unique<FolderLock>(folder.path(), 0);
    ASSERT_TRUE(first->held());
    // The second lock is asked for in the same process, so the lock must bar holders within a
    // process and not just between processes. A temporary lock like this one is let go at the end
    // of its statement.
    EXPECT_FALSE(FolderLock(folder.path(), 50).held());
    first.reset();
    EXPECT_TRUE(FolderLock(folder.path(), 50).held());
    EXPECT_FALSE(FolderLock(folder.file(QStringLiteral("missing")), 50).held());
}

TEST(FileErrorText, QuotesOnlyAShortPieceOfEachLine) {
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    const FileError error{QStringLiteral("/log"), kMsgLogInUnreadable,
                          huge + QLatin1Char('\n') + QStringLiteral("short")};
    const QString text = FileErrorText(error, MessageCatalogue());
    // The huge line is cut and marked with "...", while the short second line stays whole: the
    // limit holds for each line.
    EXPECT_LT(text.size(), 400);
    EXPECT_TRUE(text.endsWith(QStringLiteral("...\nshort")));
}

// The text goes out in one write, because the id maps under /proc take a single write and refuse a
// second one. A short write counts as failure. The file must exist; nothing is created.
bool WriteWhole(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written =
        fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    if (fd >= 0) {
        ::close(fd);
    }
    return written;
}

// Makes this process a mount namespace of its own (and a user namespace,
// where it does not run as root), in which it may mount what it likes.
bool OwnMounts(uid_t uid, gid_t gid) {
    // Root may unshare its mounts directly. Another user needs a user namespace along with it,
    // which gives the process the right to mount inside.
    if (uid == 0 ? ::unshare(CLONE_NEWNS) != 0 : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    // The order matters: without privileges the kernel accepts a gid_map only after setgroups has
    // been denied. For user 1000 the uid map reads "0 1000 1", which makes that one user appear as
    // root inside.
    if (uid != 0 && !(WriteWhole("/proc/self/setgroups", "deny") &&
                      WriteWhole("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") &&
                      WriteWhole("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))) {
        return false;
    }
    // Mounts may be shared with the namespace this one was copied from; made private, those that
    // follow stay out of the rest of the system.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Makes this process see `folder` as a read-only mount.
bool SeeFolderReadOnly(const QByteArray& path) {
    // Two calls, as the kernel ignores MS_RDONLY while it makes a bind mount; the remount then
    // sets it. Binding the folder to itself keeps its files in view.
    return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}

// Makes this process see `folder` as an empty disk of 1 MiB.
bool SeeFolderOnSmallDisk(const QByteArray& path) {
    // The new tmpfs covers what the folder held, so a test must write its files after this call.
    // They vanish with the child's namespace.
    return ::mount("wendmark-test", path.constData(), "tmpfs", 0, "size=1m") == 0;
}

// Runs `write` in a child process that sees `folder` as `see` mounts it
// and gives what it returned; nothing when no such mount can be made here.
constexpr int kNoMount = 3;
std::optional<QString> OnMount(const QString& folder, bool (*see)(const QByteArray& path),
                               const std::function<QString()>& write) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    // Taken before the child unshares: in a new user namespace without a map the ids read as the
    // overflow id, not as the real ones.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!OwnMounts(uid, gid) || !see(QFile::encodeName(folder))) {
            ::_exit(kNoMount);
        }
        // The result travels as text, since an expectation that failed in the child would be
        // recorded only there and lost to the parent.
        testing::SayAndExit(channel[1], write().toUtf8());
    }
    const testing::ChildSaid heard = testing::HearChild(channel, child);
    if (WIFEXITED(heard.status) && WEXITSTATUS(heard.status) == kNoMount) {
        return std::nullopt;
    }
    EXPECT_TRUE(WIFEXITED(heard.status) && WEXITSTATUS(heard.status) == 0);
    return QString::fromUtf8(heard.said);
}

std::optional<QString> OnReadOnlyMount(const QString& folder,
                                       const std::function<QString()>& write) {
    return OnMount(folder, SeeFolderReadOnly, write);
}

// On a read-only file system every way of writing a file names that as the
// reason; as root the file's permissions would allow each of them, so
// "Permission denied" would be a guess, and a wrong one.
TEST(ReadOnlyFileSystem, EveryWriteNamesItAsTheReason) {
    TempFolder folder;
    const QString log = folder.file(QStringLiteral("wendmark.log"));
    const QByteArray before("caf\xe9\r\n");
    folder.Write(QStringLiteral("wendmark.log"), before);
    const auto text = [](const FileError& error) {
        return FileErrorText(error, MessageCatalogue());
    };
    const struct {
        const char* what;
        std::function<QString()> write;
    } writes[] = {
        {"append",
         [&] {
             FileError error;
             // An empty answer stands for success, and the search for "Read-only file system"
             // below then fails.
             return AppendFileBytes(log, "x\r\n", &error) ? QString() : text(error);
         }},
        {"append that converts the file",
         [&] {
             FileError error;
             // "Łódź" does not fit the Windows-1252 log, so this takes the way of the conversion,
             // which writes a second file, and not that of the plain append above.
             return AppendText(log, QString::fromUtf8("Łódź\r\n"), &error) ? QString()
                                                                           : text(error);
         }},
        {"replacement",
         [&] {
             FileError error;
             return ReplaceFileDurably(log, "new", &error) ? QString() : text(error);
         }},
        {"new file",
         [&] {
             FileError error;
             return WriteNewFileDurably(folder.file(QStringLiteral("logbak01.log")), before, &error)
                        ? QString()
                        : text(error);
         }},
        {"cut",
         [&] {
             FileError error;
             return TruncateFile(log, 1, &error) ? QString() : text(error);
         }},
        {"check before a write",
         [&] {
             QString reason;
             return MayWriteFile(log, &reason) ? QString() : reason;
         }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.what);
        const std::optional<QString> said = OnReadOnlyMount(folder.path(), write.write);
        if (!said) {
            GTEST_SKIP() << "no read-only mount can be made here";
        }
        EXPECT_TRUE(said->contains(QStringLiteral("Read-only file system"))) << said->toStdString();
        EXPECT_FALSE(said->contains(QStringLiteral("Permission denied"))) << said->toStdString();
        EXPECT_EQ(folder.Read(QStringLiteral("wendmark.log")), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("wendmark.log")});
    }
}

// The one-time conversion needs room for a second copy of the log. On a
// disk without it the append fails and says why, and the log keeps every
// byte it had, with no scratch file left beside it.
TEST(FullDisk, ConversionThatDoesNotFitLeavesTheLogAsItWas) {
    TempFolder folder;
    const QString log = folder.file(QStringLiteral("wendmark.log"));
    // 600 kB of a 1 MiB disk: room for the log, not for two.
    const QByteArray before = "caf\xe9\r\n" + kAsciiLines + kAsciiLines.first(23 * 6000);
    // Log, append and checks all run in the child, as the small disk exists only for it. Four
    // findings come back, one on each line.
    const std::optional<QString> said = OnMount(folder.path(), SeeFolderOnSmallDisk, [&] {
        folder.Write(QStringLiteral("wendmark.log"), before);
        FileError error;
        const bool appended = AppendText(log, QString::fromUtf8("Łódź\r\n"), &error);
        return QStringList{appended ? QStringLiteral("appended") : QStringLiteral("failed"),
                           FileErrorText(error, MessageCatalogue()),
                           folder.Read(QStringLiteral("wendmark.log")) == before
                               ? QStringLiteral("log as it was")
                               : QStringLiteral("log changed"),
                           QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(u' ')}
            .join(u'\n');
    });
    if (!said) {
        GTEST_SKIP() << "no small disk can be mounted here";
    }
    const QStringList lines = said->split(u'\n');
    // An error text with a line break of its own would shift the findings, so their number is
    // checked first.
    ASSERT_EQ(lines.size(), 4) << said->toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("failed"));
    EXPECT_TRUE(lines[1].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("log as it was"));
    EXPECT_EQ(lines[3], QStringLiteral("wendmark.log"));
}

TEST_F(Links, OnlyLinksOfTheUserOrOfTheFolderOwnerAreTrusted) {
    EXPECT_TRUE(LinksAreTrusted(link()));
    EXPECT_TRUE(LinksAreTrusted(target()));
    EXPECT_EQ(FollowLinks(link()), folder.file(QStringLiteral("./dotfiles/wendmark.ini"))
                                       .replace(QStringLiteral("/./"), QStringLiteral("/")));
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    constexpr uid_t kOther = 65534;
    // lchown changes the link itself; chown would follow it and give away the file behind it. The
    // link then belongs to neither this user nor the owner of the folder.
    ASSERT_EQ(::lchown(QFile::encodeName(link()).constData(), kOther, kOther), 0);
    EXPECT_FALSE(LinksAreTrusted(link()));
    // The owner of the folder may place links in it for others.
    ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), kOther, kOther), 0);
    EXPECT_TRUE(LinksAreTrusted(link()));
}

}  // namespace
}  // namespace wendmark
