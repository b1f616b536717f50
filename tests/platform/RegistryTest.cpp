// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstring>

#include "core/platform/RegistryClient.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace wendmark {
namespace {

const QString kMain = QStringLiteral("Helper Main");
const QString kOther = QStringLiteral("Helper Other");
const QString kQuestion = QStringLiteral("Helper Question");
// How long the helper, a windowed program under the sanitizers, may take to
// start and to answer; a machine loaded many times over its cores keeps it
// waiting long. A test that passes waits only as long as the helper takes.
constexpr int kWaitMs = 60000;

// An AF_UNIX socket bound to a path; -1 when it cannot be made.
int BoundSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Runs body in a child process as the user nobody; its exit status.
template <typename Body>
int RunAsNobody(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(::setuid(kNobody) == 0 ? body() : 99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One registered helper process under the program's name, in a runtime
// folder of its own.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WENDMARK_RUNTIME_DIR"), runtime.path());
        helper.setProcessEnvironment(environment);
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(QStringLiteral(REGISTRY_TEST_HELPER), {QStringLiteral("wendmark")});
        ASSERT_TRUE(WaitForOutput("ready"));
    }
    void TearDown() override {
        helper.kill();
        helper.waitForFinished(kWaitMs);
    }

    // True once the helper has printed this line.
    bool WaitForOutput(const QByteArray& line) {
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired()) {
            while (helper.canReadLine()) {
                if (helper.readLine().trimmed() == line) {
                    return true;
                }
            }
            helper.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return false;
    }

    QString SocketPath() const {
        return runtime.file(QStringLiteral("wendmark-%1.sock").arg(helper.processId()));
    }

    int RunCtl(const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess ctl;
        ctl.setProcessEnvironment(helper.processEnvironment());
        ctl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ctl.start(testing::ProgramFolder() + QStringLiteral("/wendmark-ctl"), arguments);
        ctl.waitForFinished(kWaitMs);
        if (output != nullptr) {
            *output = ctl.readAllStandardOutput();
        }
        return ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1;
    }

    TempFolder runtime;
    ScopedEnvironment environment{"WENDMARK_RUNTIME_DIR", runtime.path()};
    RegistryClient client{kWaitMs};
    QProcess helper;
};

TEST_F(RegistryTest, ListShowsTheVisibleWindowsOfTheProcess) {
    const QList<RegistryProcess> processes = client.ListProcesses();
    ASSERT_EQ(processes.size(), 1);
    EXPECT_EQ(processes[0].pid, helper.processId());
    EXPECT_EQ(processes[0].program, QStringLiteral("wendmark"));
    QStringList titles = processes[0].titles;
    titles.sort();
    EXPECT_EQ(titles, (QStringList{kMain, kOther}));
    EXPECT_TRUE(client.WindowExists(kOther));
    EXPECT_TRUE(client.AnotherInstanceRunning());
    EXPECT_EQ(PermissionBits(SocketPath()) & 077, 0u);
}

TEST_F(RegistryTest, TypedTextLandsInTheFocusedField) {
    ASSERT_TRUE(client.SendKeys(kMain, {QStringLiteral("text:a b%c")}));
    EXPECT_TRUE(WaitForOutput("field a b%c"));
}

TEST_F(RegistryTest, KeysAnswerAMessageBoxOpenedByAKey) {
    const struct {
        const char* key;
        const char* answer;
    } cases[] = {{"Enter", "answer yes"}, {"Esc", "answer no"}, {"Alt+F4", "answer no"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The answer to Alt+A comes while the box's own event loop runs.
        ASSERT_TRUE(client.SendKeys(kMain, {QStringLiteral("Alt+A")}));
        ASSERT_TRUE(client.WindowExists(kQuestion));
        EXPECT_TRUE(client.SendKeys(kQuestion, {QString::fromLatin1(c.key)}));
        EXPECT_TRUE(WaitForOutput(c.answer));
        EXPECT_FALSE(client.WindowExists(kQuestion));
    }
}

TEST_F(RegistryTest, AltF4ClosesTheWindowAndTheLastOneEndsTheProcess) {
    ASSERT_TRUE(client.SendKeys(kMain, {QStringLiteral("Alt+F4")}));
    EXPECT_TRUE(WaitForOutput("closed"));
    EXPECT_FALSE(client.WindowExists(kMain));
    EXPECT_TRUE(client.SendKeys(kOther, {QStringLiteral("Alt+F4")}));
    // The helper may have ended while its output was awaited: then Qt knows
    // it already, and waitForFinished has nothing left to wait for.
    ASSERT_TRUE(helper.state() == QProcess::NotRunning || helper.waitForFinished(kWaitMs));
    EXPECT_EQ(helper.exitCode(), 0);
    EXPECT_FALSE(client.AnotherInstanceRunning());
    EXPECT_FALSE(QFile::exists(SocketPath()));
}

TEST_F(RegistryTest, NothingIsDeliveredToAMissingWindowOrForAnUnknownKey) {
    EXPECT_FALSE(client.WindowExists(QStringLiteral("Helper")));
    EXPECT_FALSE(client.SendKeys(QStringLiteral("Helper"), {QStringLiteral("Enter")}));
    EXPECT_FALSE(client.SendKeys(kMain, {QStringLiteral("text:x"), QStringLiteral("NoSuchKey")}));
    EXPECT_TRUE(client.SendKeys(kMain, {QStringLiteral("text:y")}));
    EXPECT_TRUE(WaitForOutput("field y"));
}

TEST_F(RegistryTest, SocketOfADeadProcessIsRemoved) {
    const QString stale = runtime.file(QStringLiteral("wendmark-999999999.sock"));
    ::close(BoundSocket(stale));
    ASSERT_TRUE(QFile::exists(stale));
    EXPECT_EQ(client.ListProcesses().size(), 1);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_FALSE(client.WindowExists(QStringLiteral("Helper")));
}

TEST_F(RegistryTest, SilentPeerIsLetGo) {
    const int fd = ConnectedSocket(SocketPath());
    ASSERT_GE(fd, 0);
    pollfd waiting{fd, POLLIN, 0};
    // The server closes the connection: the socket reads as at its end.
    ASSERT_EQ(::poll(&waiting, 1, kWaitMs), 1);
    char byte = 0;
    EXPECT_EQ(::read(fd, &byte, 1), 0);
    ::close(fd);
}

TEST_F(RegistryTest, PeerOfAnotherUserGetsNoAnswer) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to connect as another user";
    }
    // Let nobody reach the socket at all, so only the server's own check
    // stands between it and the answer.
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0711);
    ::chmod(QFile::encodeName(SocketPath()).constData(), 0777);
    const QString path = SocketPath();
    const int status = RunAsNobody([&path] {
        const int fd = ConnectedSocket(path);
        if (fd < 0 || ::write(fd, "list\n", 5) != 5) {
            return 2;
        }
        pollfd readable{fd, POLLIN, 0};
        char byte = 0;
        // Closed unread, the connection may also end in a reset.
        return ::poll(&readable, 1, 5000) == 1 && ::read(fd, &byte, 1) <= 0 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: answered, 2: could not connect";
}

TEST_F(RegistryTest, ServerOfAnotherUserIsIgnored) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to listen as another user";
    }
    // nobody listens in a folder of its own; the socket is then moved into
    // ours, where only the peer check can tell it apart.
    TempFolder theirs;
    ::chown(QFile::encodeName(theirs.path()).constData(), kNobody, kNobody);
    const QString bound = theirs.file(QStringLiteral("wendmark-424242.sock"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::setuid(kNobody) == 0 ? BoundSocket(bound) : -1;
        if (fd < 0 || ::listen(fd, 4) != 0 || ::write(ready[1], "x", 1) != 1) {
            ::_exit(1);
        }
        static const char kAnswer[] = "windows\twendmark\t424242\tIntruder\n";
        for (;;) {
            const int peer = ::accept(fd, nullptr, nullptr);
            char request[64];
            [[maybe_unused]] const ssize_t got = ::read(peer, request, sizeof request);
            [[maybe_unused]] const ssize_t sent = ::write(peer, kAnswer, sizeof kAnswer - 1);
            ::close(peer);
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    const QString moved = runtime.file(QStringLiteral("wendmark-424242.sock"));
    ASSERT_TRUE(QFile::rename(bound, moved));

    const QList<RegistryProcess> processes = client.ListProcesses();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(processes.size(), 1);
    EXPECT_EQ(processes[0].pid, helper.processId());
    EXPECT_FALSE(client.WindowExists(QStringLiteral("Intruder")));
}

TEST_F(RegistryTest, CtlListsWindowsAndReportsDelivery) {
    QByteArray output;
    EXPECT_EQ(RunCtl({QStringLiteral("list")}, &output), 0);
    const QByteArray pid = QByteArray::number(helper.processId());
    QList<QByteArray> lines = output.split('\n');
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<QByteArray>{"", pid + "\tHelper Main", pid + "\tHelper Other"}));

    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("keys"), kMain, QStringLiteral("text:ctl")}, 0},
        {{QStringLiteral("keys"), QStringLiteral("Nowhere"), QStringLiteral("Enter")}, 1},
        {{QStringLiteral("keys"), kMain, QStringLiteral("NoSuchKey")}, 2},
        {{QStringLiteral("keys"), kMain}, 2},
        {{QStringLiteral("list"), QStringLiteral("extra")}, 2},
        {{}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(RunCtl(c.arguments), c.exitCode);
    }
    EXPECT_TRUE(WaitForOutput("field ctl"));
}

}  // namespace
}  // namespace wendmark
