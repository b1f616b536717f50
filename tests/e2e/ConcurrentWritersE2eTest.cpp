// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Processes of the program that write beside each other: a stalled history
// save beside a session end, saves of one file at once, a flood of
// connections to a watch's registry; and writers whose file system refuses
// every write.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstring>
#include <memory>
#include <vector>

#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "e2e/QuietSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

const QStringList kStart = {QStringLiteral("/s")};
const QStringList kEnd = {QStringLiteral("/e")};

class ConcurrentWritersE2e : public QuietRun {
  protected:
    // Waits until the folder holds a file whose name begins with `prefix`.
    bool WaitForFileBeginning(const QString& prefix, int timeoutMs) const {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (!QDir(Home())
                     .entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)
                     .isEmpty()) {
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }
    QStringList ScratchFiles() const {
        return QDir(Home()).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
    }
};

// The save holds the log's turn while its disk stalls past the lock's old
// wait of 10 s: the end waits for it and is written after the title, so
// both are in the log; nothing is renamed over the end.
TEST_F(ConcurrentWritersE2e, SessionEndBesideAStalledHistorySaveKeepsBoth) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) {
        GTEST_SKIP() << "strace is needed to stall a disk write";
    }
    Configure();
    ASSERT_EQ(RunWithoutDisplay(kStart).status, 0);

    QProcess save;
    QProcessEnvironment traced = NoDisplayEnvironment();
    // The leak checker cannot run in a process that strace traces.
    traced.insert(QStringLiteral("ASAN_OPTIONS"),
                  traced.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    save.setProcessEnvironment(traced);
    save.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                        QStringLiteral("-e"), QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                        QStringLiteral("inject=fsync:delay_enter=15000000:when=1"),
                        QStringLiteral(TITLE_SAVE_CHILD), LogPath(), ShippedCataloguePath(),
                        QStringLiteral("Stalled")});
    ASSERT_TRUE(save.waitForStarted(5000));
    // Its scratch file is written and waits for the disk.
    if (!WaitForFileBeginning(QStringLiteral("~endmark.tmp."), 20000)) {
        save.kill();
        save.waitForFinished();
        GTEST_SKIP() << "strace could not trace the save here: "
                     << save.readAllStandardError().toStdString();
    }
    const Finished end = RunWithoutDisplay(kEnd);
    ASSERT_TRUE(save.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(save.readAllStandardOutput());
    EXPECT_EQ(save.exitCode(), 0) << said.toStdString();
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();
    EXPECT_GT(end.elapsedMs, 5000);  // it waited for the save

    EXPECT_EQ(CountLinesBeginningWith(Message(44) + QStringLiteral(" = Stalled")), 1)
        << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(CountLinesBeginningWith(Message(12)), 1);
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 1);
    EXPECT_EQ(ScratchFiles(), QStringList());
}

// Two runs that each store the window settings at the same moment: both
// succeed, and the file is one of them whole.
TEST_F(ConcurrentWritersE2e, SavesOfOneFileAtOnceNeverFailFalselyNorMix) {
    Configure();
    const QString ini = HomeFile(QStringLiteral("wendmark.ini"));
    const QByteArray settings = ReadHomeFile(QStringLiteral("wendmark.cfg"));
    WriteHomeFile(QStringLiteral("other.cfg"), settings);
    const QStringList configurations = {HomeFile(QStringLiteral("wendmark.cfg")),
                                        HomeFile(QStringLiteral("other.cfg"))};
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from a file that both runs have to change.
        RemoveHomeFile(QStringLiteral("wendmark.ini"));
        WriteHomeFile(QStringLiteral("wendmark.ini"),
                      "[Config]\r\nFile=" + configurations[0].toUtf8() + "\r\n");
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QString& configuration : configurations) {
            auto run = std::make_unique<QProcess>();
            run->setProcessEnvironment(NoDisplayEnvironment());
            run->setWorkingDirectory(Home());
            run->start(BinDir() + QStringLiteral("/wendmark"), {configuration, kStart[0]});
            runs.push_back(std::move(run));
        }
        for (const auto& run : runs) {
            ASSERT_TRUE(run->waitForFinished(30000));
            const QByteArray errors = run->readAllStandardError();
            EXPECT_EQ(run->exitCode(), 0) << errors.toStdString();
            EXPECT_FALSE(errors.contains("cannot be written")) << errors.toStdString();
        }
        // Read as the program reads it: a path that fits Windows-1252 is
        // kept in it.
        const QString written = DecodeText(ReadHomeFile(QStringLiteral("wendmark.ini")));
        const auto holds = [&written](const QString& configuration) {
            return written.contains(QStringLiteral("[Config]\r\nFile=") + configuration +
                                    QStringLiteral("\r\n"));
        };
        EXPECT_TRUE(holds(configurations[0]) || holds(configurations[1])) << written.toStdString();
        EXPECT_EQ(ScratchFiles(), QStringList());
        if (HasFailure()) {
            break;
        }
    }
}

// Runs a program of the build with the program folder mounted read-only, in
// a mount namespace of its own (a user namespace too, where the test does
// not run as root); its status (-1 when it did not end by itself)
// and everything it said.
struct ReadOnlyRun {
    int status = -1;
    QString said;
};
ReadOnlyRun RunOnReadOnlyFolder(const QProcessEnvironment& environment, const QString& folder,
                                const QStringList& command) {
    QStringList unshare;
    if (::geteuid() != 0) {
        unshare << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    }
    unshare << QStringLiteral("--mount") << QStringLiteral("--propagation")
            << QStringLiteral("private") << QStringLiteral("sh") << QStringLiteral("-c")
            << QStringLiteral("mount --bind -o ro \"$1\" \"$1\" && shift && exec \"$@\"")
            << QStringLiteral("sh") << folder;
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(folder);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("unshare"), unshare + command);
    ReadOnlyRun result;
    if (!run.waitForFinished(kPatienceMs)) {
        run.kill();
        run.waitForFinished();
        return result;
    }
    result.said = QString::fromLocal8Bit(run.readAll());
    if (run.exitStatus() == QProcess::NormalExit) {
        result.status = run.exitCode();
    }
    return result;
}

// A log on a file system mounted read-only (as the kernel remounts one after
// a disk error): every writer of the log names that as the reason, where
// "Permission denied" would send the user after the file's permissions,
// and nothing of the log changes.
TEST_F(ConcurrentWritersE2e, WritesToALogOnAReadOnlyFileSystemSaySo) {
    const ReadOnlyRun mount =
        RunOnReadOnlyFolder(NoDisplayEnvironment(), Home(), {QStringLiteral("true")});
    if (mount.status != 0) {
        GTEST_SKIP() << "no read-only mount can be made here: " << mount.said.toStdString();
    }
    Configure();
    ASSERT_EQ(RunWithoutDisplay(kStart).status, 0);
    const QByteArray before = ReadHomeFile(QStringLiteral("wendmark.log"));
    const QString program = BinDir() + QStringLiteral("/wendmark");
    const struct {
        const char* what;
        QStringList command;
    } writers[] = {
        {"session end", {program, kEnd[0]}},
        {"session start", {program, kStart[0]}},
        {"history save",
         {QStringLiteral(TITLE_SAVE_CHILD), LogPath(), ShippedCataloguePath(),
          QStringLiteral("Read-only")}},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        const ReadOnlyRun run = RunOnReadOnlyFolder(NoDisplayEnvironment(), Home(), writer.command);
        EXPECT_EQ(run.status, 1) << run.said.toStdString();
        EXPECT_TRUE(run.said.contains(LogPath())) << run.said.toStdString();
        EXPECT_TRUE(run.said.contains(QStringLiteral("Read-only file system")))
            << run.said.toStdString();
        EXPECT_FALSE(run.said.contains(QStringLiteral("Permission denied")))
            << run.said.toStdString();
        EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.log")), before);
        EXPECT_EQ(ScratchFiles(), QStringList());
    }
    // The session is still open and ends once the file system can be written.
    EXPECT_EQ(RunWithoutDisplay(kEnd).status, 0);
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 1);
}

int ConnectTo(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                std::min(size_t(native.size()), sizeof address.sun_path - 1));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// With few descriptors to spare, a flood of idle connections once made the
// registry stop listening for good: no end, start or second watch found
// the watch again, and a second watch recorded every session twice.
TEST_F(ConcurrentWritersE2e, WatchStaysReachableAfterAFloodOfIdleConnections) {
    const QString link = HomeFile(QStringLiteral("link.state"));
    WriteHomeFile(QStringLiteral("link.state"), "down\n");
    Configure(
        [this](SettingsRecord& settings) { settings.DialerType = Message(kMsgDialUpNetworking); });
    QProcessEnvironment environment = NoDisplayEnvironment();
    environment.insert(QStringLiteral("WENDMARK_RAS_SIM"), link);
    QProcess watch;
    watch.setProcessEnvironment(environment);
    watch.setWorkingDirectory(Home());
    watch.setChildProcessModifier([] {
        const rlimit few{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &few);
    });
    watch.start(BinDir() + QStringLiteral("/wendmark"), {QStringLiteral("/w")});
    ASSERT_TRUE(watch.waitForStarted(5000));
    const QString socket = QStringLiteral("%1/wendmark-%2.sock")
                               .arg(Environment().value(QStringLiteral("WENDMARK_RUNTIME_DIR")))
                               .arg(watch.processId());
    QDeadlineTimer listening(15000);
    while (!QFile::exists(socket) && !listening.hasExpired()) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(QFile::exists(socket));

    std::vector<int> flood;
    for (int i = 0; i < 80; ++i) {
        const int fd = ConnectTo(socket);
        if (fd >= 0) {
            flood.push_back(fd);
        }
    }
    // The watch is still found, while the flood still holds its connections.
    QDeadlineTimer found(15000);
    while (TimerPid() != watch.processId() && !found.hasExpired()) {
        QThread::msleep(100);
    }
    EXPECT_EQ(TimerPid(), watch.processId());
    EXPECT_TRUE(QFile::exists(socket));
    for (const int fd : flood) {
        ::close(fd);
    }

    // A second watch replaces it rather than watching beside it.
    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(Home());
    second.start(BinDir() + QStringLiteral("/wendmark"), {QStringLiteral("/w")});
    ASSERT_TRUE(watch.waitForFinished(20000));
    WriteHomeFile(QStringLiteral("link.state"), "up\n");
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    WriteHomeFile(QStringLiteral("link.state"), "down\n");
    ASSERT_TRUE(WaitForLogLine(Message(134)));
    EXPECT_EQ(CountLinesBeginningWith(Message(13)), 1);
    second.terminate();
    ASSERT_TRUE(second.waitForFinished(15000));
}

}  // namespace
}  // namespace wendmark::e2e
