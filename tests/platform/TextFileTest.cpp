// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) {
        all.append(static_cast<char>(i));
    }
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
    EXPECT_EQ(DecodeWindows1252("\x80\x93\xe9"), QString::fromUtf8("€“é"));
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a€ł")), QByteArray("a\x80?"));
}

TEST(SplitLines, AcceptsCrLfAndBareLf) {
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\nc")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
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
    EXPECT_EQ(bytes == EncodeWindows1252(text), GetParam().ansi);
    EXPECT_EQ(bytes == text.toUtf8(), !GetParam().ansi || IsAscii(text));
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRule,
                         ::testing::Values(TextCase{"Logged in at 17:45:09", true},
                                           TextCase{"café € – ‰", true},
                                           TextCase{"/home/łukasz/wendmark.cfg", false},
                                           TextCase{"вторник, 15 декабря 2026 г.", false},
                                           TextCase{"Τρίτη, 15 Δεκεμβρίου 2026", false},
                                           // Windows-1252 bytes that would read as UTF-8 "é".
                                           TextCase{"Ã©", false}, TextCase{"\u0081\u008d", true}));

TEST(TextRule, FilesTheOriginalWroteStayByteForByte) {
    TempFolder folder;
    QByteArray ansi("[Exit]\r\nCurrency=Fr.\r\n");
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
    EXPECT_EQ(IsValidUtf8(after) && !IsAscii(after), QByteArray(GetParam().encoding) == "utf8");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendKeepsOneEncoding,
                         ::testing::Values(AppendCase{"ascii\r\n", "café\r\n", "ansi"},
                                           AppendCase{"caf\xe9\r\n", "thé\r\n", "ansi"},
                                           AppendCase{"caf\xe9\r\n", "Łódź\r\n", "utf8"},
                                           AppendCase{"ascii\r\n", "Łódź\r\n", "utf8"},
                                           AppendCase{"\xc5\x81\xc3\xb3"
                                                      "d\xc5\xba\r\n",
                                                      "café\r\n", "utf8"},
                                           AppendCase{"", "Ã©", "utf8"}));

TEST(LooksLikeText, RefusesBinaryAndControlCharacters) {
    EXPECT_TRUE(LooksLikeText("Logged in\r\n\tx\r\n"));
    EXPECT_TRUE(LooksLikeText("caf\xe9\r\n"));
    EXPECT_TRUE(LooksLikeText("\xc5\x81\x1b"));  // UTF-8 may hold controls
    EXPECT_FALSE(LooksLikeText(QByteArray("a\0b", 3)));
    EXPECT_FALSE(LooksLikeText("caf\xe9\x01"));
    EXPECT_FALSE(LooksLikeText("\x7f\xff\xfe"));
}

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
    QFile::link(folder.file(QStringLiteral("victim")), folder.file(QStringLiteral("~scratch")));
    folder.Write(QStringLiteral("log"), "old");
    ASSERT_TRUE(ReplaceFileDurably(folder.file(QStringLiteral("log")), "new", nullptr,
                                   QStringLiteral("~scratch")));
    EXPECT_EQ(folder.Read(QStringLiteral("victim")), QByteArray("precious"));
    EXPECT_EQ(folder.Read(QStringLiteral("log")), QByteArray("new"));
    EXPECT_FALSE(QFileInfo(folder.file(QStringLiteral("log"))).isSymLink());

    // A scratch file of ours left by an interrupted write is taken over.
    QFile::remove(folder.file(QStringLiteral("~scratch")));
    folder.Write(QStringLiteral("~scratch"), "stale");
    ASSERT_TRUE(ReplaceFileDurably(folder.file(QStringLiteral("log")), "newer", nullptr,
                                   QStringLiteral("~scratch")));
    EXPECT_EQ(folder.Read(QStringLiteral("log")), QByteArray("newer"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("~scratch"))));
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
    ASSERT_EQ(::lchown(QFile::encodeName(link()).constData(), kOther, kOther), 0);
    EXPECT_FALSE(LinksAreTrusted(link()));
    // The owner of the folder may place links in it for others.
    ASSERT_EQ(::chown(QFile::encodeName(folder.path()).constData(), kOther, kOther), 0);
    EXPECT_TRUE(LinksAreTrusted(link()));
}

}  // namespace
}  // namespace wendmark
