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
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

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

// What a child process saw, kept in a buffer of its own: after fork() only
// the calling thread goes on, and another thread may have held the
// allocator's lock, so the child allocates nothing.
struct Said {
    char text[256] = {};
    void Put(const char* what, int error = 0) {
        std::snprintf(text, sizeof text, "%s%s%s", what, error != 0 ? ": " : "",
                      error != 0 ? std::strerror(error) : "");
    }
};

// Runs body in a child process as the user nobody; what went wrong there,
// empty when nothing did.
template <typename Body>
std::string RunAsNobody(Body body) {
    int words[2];
    if (::pipe(words) != 0) {
        return std::string("pipe: ") + std::strerror(errno);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(words[0]);
        Said said;
        if (::setuid(kNobody) != 0) {
            said.Put("setuid", errno);
        } else {
            body(said);
        }
        [[maybe_unused]] const ssize_t sent = ::write(words[1], said.text, std::strlen(said.text));
        ::_exit(0);
    }
    ::close(words[1]);
    std::string said;
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(words[0], buffer, sizeof buffer);
        if (got > 0) {
            said.append(buffer, size_t(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(words[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        said += std::string(said.empty() ? "" : "; ") + "the child was killed by " +
                ::strsignal(WTERMSIG(status));
    }
    return said;
}

sockaddr_un SocketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    return address;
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
    const QString path = SocketPath();
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0711), 0)
        << std::strerror(errno);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0)
        << path.toStdString() << ": " << std::strerror(errno);
    const sockaddr_un address = SocketAddress(path);
    const std::string wrong = RunAsNobody([&address](Said& said) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            said.Put("connect", errno);
            return;
        }
        // The server may refuse the peer before the request is sent; a
        // connection closed under the request is no answer either.
        if (::send(fd, "list\n", 5, MSG_NOSIGNAL) != 5 && errno != EPIPE && errno != ECONNRESET) {
            said.Put("send", errno);
            return;
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, kWaitMs);
        if (ready != 1) {
            said.Put(ready == 0 ? "the connection stayed open unanswered" : "poll", errno);
            return;
        }
        char answer[64] = {};
        // Closed unread, the connection may also end in a reset.
        const ssize_t got = ::read(fd, answer, sizeof answer - 1);
        if (got > 0) {
            said.Put("answered");
            std::strncat(said.text, answer, sizeof said.text - std::strlen(said.text) - 1);
        } else if (got < 0 && errno != ECONNRESET) {
            said.Put("read", errno);
        }
    });
    EXPECT_EQ(wrong, "") << "runtime folder " << std::oct << PermissionBits(runtime.path())
                         << ", socket " << PermissionBits(path) << std::dec << " at "
                         << path.toStdString();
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
