// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The registry's sockets against peers that misbehave at the byte level:
// a request in pieces, a line cut short by a hang-up, a line that never
// ends, an answer that comes in pieces or stops halfway.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <vector>

#include "core/platform/RegistryClient.h"
#include "core/platform/RegistryServer.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Long enough for a loaded machine; a passing test never waits it out.
constexpr int kWaitMs = 60000;
// More connections than one peer may hold at once: a server that kept the
// dropped ones would refuse the peer's next.
constexpr int kRounds = 6;

void Send(int fd, const QByteArray& bytes) {
    ASSERT_EQ(::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL),
              ssize_t(bytes.size()));
}

// What the server in this process sends until it closes the connection,
// its events going on meanwhile.
QByteArray ReadToEnd(int fd) {
    QByteArray answer;
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 10) == 1) {
            char buffer[256];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                return answer;
            }
            answer.append(buffer, got);
        }
    }
    ADD_FAILURE() << "the server kept the connection open";
    return answer;
}

class RegistrySocketTest : public ::testing::Test {
  protected:
    TempFolder runtime;
    ScopedEnvironment environment{"WENDMARK_RUNTIME_DIR", runtime.path()};
};

TEST_F(RegistrySocketTest, ServerAnswersWholeLinesAndDropsTheRest) {
    RegistryServer server(QStringLiteral("wendmark"));
    ASSERT_TRUE(server.Start());
    const QByteArray list =
        "windows\twendmark\t" + QByteArray::number(QCoreApplication::applicationPid()) + "\n";
    const struct {
        const char* name;
        std::vector<QByteArray> pieces;
        bool hangUp;
        QByteArray answer;
    } cases[] = {
        {"request in pieces", {"li", "s", "t\n"}, false, list},
        {"more after the request", {"list\nlist\n" + QByteArray(8192, 'x')}, false, list},
        {"unknown request", {"lost\n"}, false, "error\n"},
        {"line cut short by a hang-up", {"lis"}, true, {}},
        {"line that never ends", {QByteArray(registry::kMaxLineLength, 'a')}, false, {}},
        {"line of the longest length",
         {QByteArray(registry::kMaxLineLength - 1, 'a') + '\n'},
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < kRounds; ++round) {
            const int fd = ConnectedSocket(server.SocketPath());
            ASSERT_GE(fd, 0);
            for (const QByteArray& piece : c.pieces) {
                Send(fd, piece);
                QCoreApplication::processEvents();
            }
            if (c.hangUp) {
                ::close(fd);
                QCoreApplication::processEvents();
                continue;
            }
            EXPECT_EQ(ReadToEnd(fd), c.answer);
            ::close(fd);
        }
        // The server still answers this peer.
        const int fd = ConnectedSocket(server.SocketPath());
        ASSERT_GE(fd, 0);
        Send(fd, "list\n");
        EXPECT_EQ(ReadToEnd(fd), list);
        ::close(fd);
    }
}

// A stand-in process of the program: it answers a window list in two
// pieces, and every other request with half a line before it hangs up,
// as a process that ends while it handles keys does.
pid_t StartHalfSpokenServer(const QString& runtime, int* ready) {
    int started[2];
    if (::pipe(started) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child != 0) {
        ::close(started[1]);
        *ready = started[0];
        return child;
    }
    const QString path =
        runtime + QStringLiteral("/wendmark-%1.sock").arg(static_cast<qint64>(::getpid()));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0 || ::write(started[1], "x", 1) != 1) {
        ::_exit(1);
    }
    const QByteArray windows = "windows\twendmark\t" + QByteArray::number(::getpid()) + "\tHalf";
    for (;;) {
        const int peer = ::accept(fd, nullptr, nullptr);
        char request[256];
        const ssize_t got = ::read(peer, request, sizeof request);
        if (got >= 4 && QByteArray(request, 4) == "list") {
            [[maybe_unused]] ssize_t sent = ::write(peer, windows.constData(), windows.size());
            ::usleep(20000);
            sent = ::write(peer, "\n", 1);
        } else {
            [[maybe_unused]] const ssize_t sent = ::write(peer, "o", 1);
        }
        ::close(peer);
    }
}

TEST_F(RegistrySocketTest, ClientJoinsAnAnswerInPiecesAndTakesAHangUpAsDelivered) {
    int ready = -1;
    const pid_t child = StartHalfSpokenServer(runtime.path(), &ready);
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready, &byte, 1), 1);
    ::close(ready);

    RegistryClient client(kWaitMs);
    const QList<RegistryProcess> processes = client.ListProcesses();
    const RegistryClient::Delivery delivery =
        client.DeliverKeys(QStringLiteral("Half"), {QStringLiteral("Enter")});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(processes.size(), 1);
    EXPECT_EQ(processes[0].pid, child);
    EXPECT_EQ(processes[0].titles, QStringList{QStringLiteral("Half")});
    EXPECT_EQ(delivery.result, RegistryClient::Delivery::Result::Delivered);
}

}  // namespace
}  // namespace wendmark
