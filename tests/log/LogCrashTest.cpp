// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "core/log/SessionLog.h"
#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "log/RewriteContents.h"
#include "log/TestProgram.h"
#include "support/FileContents.h"

namespace wendmark {
namespace {

using testing::LargeLog;

// The lines as they stand in the file, joined and encoded, so that a log on disk can be compared
// with the expected one byte for byte.
QByteArray Bytes(const QStringList& lines) {
    return EncodeWindows1252(JoinLines(lines));
}

using testing::FileBytes;

// The child swaps the two large logs without pause, so a SIGKILL at a random moment can fall
// inside a rewrite. Whatever the moment, the file must hold one of the two logs entire.
TEST(LogCrash, KilledRewriteLeavesOldOrNewLogWhole) {
    QTemporaryDir dir;
    const QString logPath = dir.path() + QStringLiteral("/wendmark.log");
    const QByteArray first = Bytes(LargeLog('A'));
    const QByteArray second = Bytes(LargeLog('B'));
    ASSERT_TRUE(ReplaceFileDurably(logPath, first));

    bool sawFirst = false;
    bool sawSecond = false;
    // At least 50 kills; more, over a wider spread of moments, on a machine
    // so busy that a rewrite outlasts the first spread.
    for (int kill = 0; kill < 50 || (kill < 200 && !(sawFirst && sawSecond)); ++kill) {
        QProcess child;
        child.start(QStringLiteral(LOG_REWRITE_CHILD), {logPath});
        ASSERT_TRUE(child.waitForStarted());
        // The upper bound grows with each kill: the first wait is 20 to 399 ms, the fiftieth at
        // most 1379 ms.
        QThread::msleep(QRandomGenerator::global()->bounded(20, 400 + 20 * kill));
        // The child loops until a rewrite fails, so one that has ended by now had an error, and
        // killing it would prove nothing.
        ASSERT_EQ(child.state(), QProcess::Running) << "the child stopped by itself";
        child.kill();  // SIGKILL
        // Waits for the child to be gone, so that nothing writes the file while it is compared,
        // and the next child starts alone from what this one left.
        child.waitForFinished();

        const QByteArray now = FileBytes(logPath);
        ASSERT_TRUE(now == first || now == second)
            << "kill " << kill << ": " << now.size() << " bytes";
        sawFirst = sawFirst || now == first;
        sawSecond = sawSecond || now == second;
    }
    // The kills landed both before and after completed rewrites.
    EXPECT_TRUE(sawFirst && sawSecond);
}

// Runs `step` in a child process whose files may not grow beyond `limit`
// bytes, so that every larger write fails as on a full disk. Gives the
// texts of the message boxes it showed, one a line.
QString WithFileSizeLimit(rlim_t limit, const std::function<LogOutcome()>& step,
                          testing::TestProgram& test) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return QStringLiteral("pipe failed");
    }
    // The limit holds for a whole process, hence the fork. The child works on a copy of the
    // memory: what the step changes in `test` is lost to the parent, and the report has to come
    // back through the pipe.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        // Only the soft limit is lowered. With SIGXFSZ ignored above, a write beyond it fails with
        // an error instead of ending the child.
        size.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &size);
        const LogOutcome outcome = step();
        QString report = outcome == LogOutcome::FileFailure ? QStringLiteral("failed\n")
                                                            : QStringLiteral("done\n");
        for (const auto& box : test.boxes.shown) {
            report += box.text + QLatin1Char('\n');
        }
        const QByteArray bytes = report.toUtf8();
        // The file size limit does not apply to a pipe. The child then leaves by _exit, so the
        // exit handlers and destructors copied from the test program do not run in it.
        [[maybe_unused]] const ssize_t written =
            ::write(pipeEnds[1], bytes.constData(), bytes.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char buffer[4096];
    // The read gives 0 once no write end is open, which is why the parent closed its own first.
    // Reading to the end before waitpid keeps a long report from blocking the child on a full
    // pipe.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, got);
    }
    ::close(pipeEnds[0]);
    ::waitpid(pid, nullptr, 0);
    return QString::fromUtf8(report);
}

// Starts each test with a large log on disk, written in the parent and so without a limit, and
// keeps its bytes in `before` for the comparison afterwards.
class FullDiskTest : public ::testing::Test {
  protected:
    FullDiskTest() {
        logPath = dir.path() + QStringLiteral("/wendmark.log");
        test.program.settings.LogFilePath = logPath;
        before = Bytes(LargeLog('A'));
        EXPECT_TRUE(ReplaceFileDurably(logPath, before));
    }
    QTemporaryDir dir;
    testing::TestProgram test;
    QString logPath;
    QByteArray before;
};

TEST_F(FullDiskTest, RewriteThatDoesNotFitLeavesTheOldLogAndSaysSo) {
    SessionLog log(LogContextOf(test.program));
    const QString report = WithFileSizeLimit(
        64 * 1024,
        [&log] { return log.RewriteLog([](QStringList& lines) { lines = LargeLog('B'); }); }, test);
    EXPECT_TRUE(report.startsWith(QStringLiteral("failed\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(logPath + QStringLiteral(" cannot be written:")))
        << report.toStdString();
    EXPECT_EQ(FileBytes(logPath), before);
    // Hidden files are listed too, so that a partly written file left beside the log under a
    // dotted name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wendmark.log")});
}

TEST_F(FullDiskTest, SessionEndThatDoesNotFitIsCutBack) {
    SessionLog log(LogContextOf(test.program));
    // Room for 20 bytes more than the log has: the append can begin but not finish, and the part
    // written must be gone again afterwards.
    const QString report = WithFileSizeLimit(
        static_cast<rlim_t>(before.size()) + 20,
        [&log] {
            const QDateTime end(QDate(2026, 12, 14), QTime(11, 0, 0));
            return log.AppendSessionEnd(end, 3600, 0.15, QStringLiteral("0"), std::nullopt);
        },
        test);
    EXPECT_TRUE(report.startsWith(QStringLiteral("failed\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(logPath)) << report.toStdString();
    EXPECT_EQ(FileBytes(logPath), before);
}

}  // namespace
}  // namespace wendmark
