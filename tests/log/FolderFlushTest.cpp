// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A disk that fails to flush a folder after a file was renamed into it.
// This test takes the C library's fsync() for itself: it fails for
// folders while `failFolders` is set.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

#include <QDateTime>
#include <QDir>

#include "core/common/Messages.h"
#include "core/log/LogContext.h"
#include "core/log/SessionLog.h"
#include "core/platform/TextFile.h"
#include "log/TestProgram.h"
#include "support/FileContents.h"
#include "support/TempFolder.h"

namespace {
std::atomic<bool> failFolders{false};
}  // namespace

extern "C" int fsync(int fd) {
    struct stat st {};
    if (failFolders && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return next(fd);
}

namespace wendmark {
namespace {

struct FlushCase {
    const char* what;
    bool (*write)(const QString& path, FileError* error);
};

class FolderFlush : public ::testing::TestWithParam<FlushCase> {
  protected:
    void TearDown() override { failFolders = false; }
};

// The file is written, and the write says that it may not last: the
// caller tells the user instead of taking it as done.
TEST_P(FolderFlush, FailingIsToldAsAWriteThatMayNotLast) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("calls.log"));
    failFolders = true;
    FileError error;
    EXPECT_FALSE(GetParam().write(path, &error));
    failFolders = false;
    EXPECT_EQ(error.message, kMsgFileNotDurable);
    EXPECT_EQ(error.path, path);
    EXPECT_FALSE(error.reason.isEmpty());
    EXPECT_EQ(folder.Read(QStringLiteral("calls.log")), "new\r\n");
    // With a disk that flushes, the same write is done.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(GetParam().write(path, &error));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FolderFlush,
    ::testing::Values(FlushCase{"replaced",
                                [](const QString& path, FileError* error) {
                                    return ReplaceFileDurably(path, "new\r\n", error);
                                }},
                      FlushCase{"new",
                                [](const QString& path, FileError* error) {
                                    return WriteNewFileDurably(path, "new\r\n", error);
                                }},
                      FlushCase{"appended to a new file",
                                [](const QString& path, FileError* error) {
                                    return AppendFileBytes(path, "new\r\n", error);
                                }}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// The first session of a new log, on a disk that fails to flush its
// folder: the user is told, the session is recorded all the same, and
// nothing of it is written twice.
TEST(FolderFlushOfALog, IsToldAndTheSessionIsRecordedOnce) {
    TempFolder folder;
    testing::TestProgram test;
    test.program.settings.LogFilePath = folder.file(QStringLiteral("wendmark.log"));
    SessionLog log(LogContextOf(test.program));
    failFolders = true;
    const LogOutcome prepared = log.PrepareSessionStart();
    log.AppendTitleLine(QStringLiteral("Mail"));
    const LogOutcome started = log.AppendLogInLine(QStringLiteral("17:45:09"),
                                                   QStringLiteral("Tuesday, 15 December 2026"));
    failFolders = false;
    EXPECT_EQ(prepared, LogOutcome::Done);
    EXPECT_EQ(started, LogOutcome::Done);
    EXPECT_EQ(test.boxes.shown.size(), 1u);
    EXPECT_EQ(log.LastError().message, kMsgFileNotDurable);
    const QStringList lines = testing::FileLines(log.Path());
    EXPECT_EQ(lines.count(QStringLiteral("Title = Mail")), 1) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Logged in at 17:45:09")));
}

}  // namespace
}  // namespace wendmark
