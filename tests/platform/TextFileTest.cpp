#include <gtest/gtest.h>

#include "platform/Cp1252.h"
#include "platform/TextFile.h"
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
    EXPECT_FALSE(error.what.isEmpty());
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

}  // namespace
}  // namespace wendmark
