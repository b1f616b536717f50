// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "core/platform/MappedFile.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// A file of several pages whose every byte differs from its neighbours.
QByteArray Pages() {
    QByteArray bytes(5 * 4096 + 123, '\0');
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        bytes[at] = char('a' + at % 26);
    }
    return bytes;
}

// How long another program leaves the file: empty, within a page, at a
// page's end, within the last page (which takes no page away).
class CutInPlace : public ::testing::TestWithParam<qsizetype> {};

// The file is cut short while mapped and then read whole, in a child so
// that a bus error would end the child and not the test: the bytes kept
// are the file's, those taken away read as zeros, and the file says it was
// cut.
TEST_P(CutInPlace, ReadsOnWithZerosAndSaysSo) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("calls.log"));
    const QByteArray bytes = Pages();
    folder.Write(QStringLiteral("calls.log"), bytes);
    const qsizetype kept = GetParam();
    const pid_t child = ::fork();
    if (child == 0) {
        const std::shared_ptr<const MappedFile> file = MappedFile::Open(path, nullptr);
        if (!file || file->bytes() != bytes || file->CutShort() || !QFile::resize(path, kept)) {
            ::_exit(2);
        }
        const QByteArrayView seen = file->bytes();
        bool right = seen.size() == bytes.size();
        for (qsizetype at = 0; right && at < seen.size(); ++at) {
            right = seen[at] == (at < kept ? bytes[at] : '\0');
        }
        ::_exit(right && file->CutShort() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CutInPlace,
                         ::testing::Values(0, 4096 + 7, 3 * 4096, 5 * 4096 + 100));

// The program's own writers replace the file by a rename, which leaves the
// mapped bytes as they were; a file that grows keeps them too.
TEST(MappedFile, ReplacedOrGrownFileKeepsTheBytesOfItsOpening) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("calls.log"));
    folder.Write(QStringLiteral("calls.log"), Pages());
    const std::shared_ptr<const MappedFile> file = MappedFile::Open(path, nullptr);
    ASSERT_TRUE(file);
    QFile grown(path);
    ASSERT_TRUE(grown.open(QIODevice::Append));
    grown.write("more\r\n");
    grown.close();
    ASSERT_TRUE(ReplaceFileDurably(path, "new\r\n"));
    EXPECT_EQ(file->bytes(), Pages());
    EXPECT_FALSE(file->CutShort());
}

}  // namespace
}  // namespace wendmark
