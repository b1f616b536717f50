// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RegistryClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/platform/RuntimeFolder.h"

namespace wendmark {
namespace {

// Finds the other processes of the program through the socket files in the runtime folder and puts
// requests to them, one connection for each. PeerSockets supplies the candidates, and Ask runs an
// exchange: it connects, checks the peer's user, sends a line and reads a line, all under one
// deadline. Requests to a window first look for a process whose window list holds the title.
// Nothing is cached, so each call sees the processes anew. While an answer is awaited the
// application's events run, so callers can be re-entered.
bool IsSocketFile(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Not negative, since poll() takes a negative timeout as endless, and capped at 2^30 ms so that
// the cast to int cannot overflow.
int RemainingMs(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, 1 << 30));
}

// A connection to a local stream socket, closed with the object; without
// a descriptor, error says why it could not be made.
class LocalStream {
  public:
    LocalStream(const QString& path, const QDeadlineTimer& deadline) {
        const QByteArray native = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The comparison keeps one byte for the terminating zero, which the cleared address
        // already holds: with 108 bytes of sun_path the longest path is 107.
        if (native.size() >= qsizetype(sizeof address.sun_path)) {
            error_ = ENAMETOOLONG;
            return;
        }
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The socket turns non-blocking only once connected, because a non-blocking connect() to a
        // full queue would fail at once.
        if (fd_ < 0 || !Connect(address, deadline) ||
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK) != 0) {
            // Saved before Close(), as close() may overwrite errno.
            error_ = errno;
            Close();
        }
    }
    ~LocalStream() { Close(); }
    LocalStream(const LocalStream&) = delete;
    LocalStream& operator=(const LocalStream&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }

  private:
    // Blocking, as long as the deadline lets it: a process whose queue of
    // connections is full is waited for, not given up on at once.
    bool Connect(const sockaddr_un& address, const QDeadlineTimer& deadline) const {
        for (;;) {
            // At least 1 ms, as a zero SO_SNDTIMEO means no limit; 2500 ms becomes 2 s and 500000
            // microseconds. The limit is set again on each round, so an interrupted connect() gets
            // only the time that is left.
            const int ms = std::max(RemainingMs(deadline), 1);
            const timeval patience{ms / 1000, (ms % 1000) * 1000};
            if (::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience) != 0) {
                return false;
            }
            if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                errno == EISCONN) {
                return true;
            }
            if (errno != EINTR || deadline.hasExpired()) {
                return false;
            }
        }
    }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    int fd_ = -1;
    int error_ = 0;
};

// Sends everything or reports failure, by which time some bytes may have gone out. MSG_NOSIGNAL
// turns a peer's closing into an error instead of a SIGPIPE, which by default ends the process.
bool SendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t sent =
            ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (sent > 0) {
            done += sent;
            continue;
        }
        if (sent < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        // A full buffer or an interruption leads here: wait for room, then try again. A poll()
        // that times out returns 0 and goes round once more, where the expired deadline ends the
        // loop.
        pollfd writable{fd, POLLOUT, 0};
        if (deadline.hasExpired() ||
            (::poll(&writable, 1, RemainingMs(deadline)) < 0 && errno != EINTR)) {
            return false;
        }
    }
    return true;
}

// Waits until the socket has something to read or the deadline passes,
// with the process's own events going on, so that its own registry keeps
// answering: two processes asking each other at the same moment would
// otherwise each wait out the other's silence.
void WaitReadable(int fd, const QDeadlineTimer& deadline) {
    if (QCoreApplication::instance() == nullptr) {
        pollfd readable{fd, POLLIN, 0};
        ::poll(&readable, 1, RemainingMs(deadline));
        return;
    }
    // Either the notifier or the timer ends the loop, and the caller learns which by reading
    // again. User input is held back so that clicks and keys do not start new work during the
    // wait.
    QEventLoop loop;
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(RemainingMs(deadline));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

enum class LineEnd { Line, Closed, Stuck };

// The first line that comes from the socket, newline included.
LineEnd ReadLine(int fd, const QDeadlineTimer& deadline, QByteArray* line) {
    QByteArray input;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            input.append(buffer, got);
            const qsizetype newline = input.indexOf('\n');
            if (newline >= 0) {
                *line = input.left(newline + 1);
                return LineEnd::Line;
            }
            // A peer that sends no newline is given up on past 65536 bytes, so the input cannot
            // grow without end.
            if (input.size() > registry::kMaxLineLength) {
                return LineEnd::Stuck;
            }
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return LineEnd::Closed;  // a reset too: the peer closed with our request unread
        } else if (errno != EINTR) {
            if (deadline.hasExpired()) {
                return LineEnd::Stuck;
            }
            WaitReadable(fd, deadline);
        }
    }
}

}  // namespace

RegistryClient::RegistryClient(int timeoutMs) : timeoutMs_(timeoutMs) {}

QStringList RegistryClient::PeerSockets() const {
    const QString folder = OpenRuntimeFolder();
    if (folder.isEmpty()) {
        return {};
    }
    const qint64 ownPid = QCoreApplication::applicationPid();
    QStringList sockets;
    // QDir lists sockets only with the System filter; the sort by name settles which process comes
    // first when two show the same title.
    const QDir dir(folder);
    // Filtered here rather than by a name filter, which QDir would compile
    // into a regular expression at every start.
    for (const QString& name :
         dir.entryList(QDir::System | QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString path = dir.filePath(name);
        // A name without a readable pid falls back to the own pid and is thus left out along with
        // the own socket.
        if (name.endsWith(QLatin1String(".sock")) &&
            RegistrySocketPid(name).value_or(ownPid) != ownPid && IsSocketFile(path)) {
            sockets += path;
        }
    }
    return sockets;
}

RegistryClient::Reply RegistryClient::Ask(const QString& socketPath,
                                          const QStringList& request) const {
    const QDeadlineTimer deadline(timeoutMs_);
    const LocalStream stream(socketPath, deadline);
    if (stream.fd() < 0) {
        // Only a refused connection shows that nobody listens; after a timeout the file stays,
        // since its process may still live.
        if (stream.error() == ECONNREFUSED) {
            QFile::remove(socketPath);  // its process has gone
        }
        return {};
    }
    // The peer's user is checked before a byte is sent, so titles and keys do not reach another
    // user's process.
    if (!PeerIsSameUser(stream.fd()) ||
        !SendAll(stream.fd(), EncodeRegistryLine(request), deadline)) {
        return {};
    }
    QByteArray line;
    switch (ReadLine(stream.fd(), deadline, &line)) {
        case LineEnd::Line:
            return {Outcome::Answered, DecodeRegistryLine(line)};
        case LineEnd::Closed:
            return {Outcome::ClosedUnanswered, {}};
        case LineEnd::Stuck:
            break;
    }
    return {};
}

// A failed exchange leaves no fields, which DecodeWindowList turns into nothing, so silent and
// malformed peers look alike.
std::optional<RegistryProcess> RegistryClient::AskWindowList(const QString& socketPath) const {
    return DecodeWindowList(Ask(socketPath, {QLatin1String(registry::kList)}).fields);
}

// Peers are asked one after another, each with its own timeout: at the default 5000 ms, three
// silent ones take about 15 s.
QList<RegistryProcess> RegistryClient::ListProcesses() {
    QList<RegistryProcess> processes;
    for (const QString& socketPath : PeerSockets()) {
        if (const std::optional<RegistryProcess> process = AskWindowList(socketPath)) {
            processes += *process;
        }
    }
    return processes;
}

bool RegistryClient::WindowExists(const QString& title) {
    for (const RegistryProcess& process : ListProcesses()) {
        if (process.titles.contains(title)) {
            return true;
        }
    }
    return false;
}

bool RegistryClient::SendKeys(const QString& title, const QStringList& keys) {
    return DeliverKeys(title, keys).result == Delivery::Result::Delivered;
}

RegistryClient::Delivery RegistryClient::DeliverKeys(const QString& title,
                                                     const QStringList& keys) {
    using Result = Delivery::Result;
    const QStringList request = QStringList{QLatin1String(registry::kKeys), title} + keys;
    // A longer line is dropped unanswered by every process, so it is not sent.
    const qsizetype length = EncodeRegistryLine(request).size();
    // The length counts the percent-encoding and the newline: a line of 65535 bytes is sent, one
    // of 65536 is refused.
    if (length >= registry::kMaxLineLength) {
        return {Result::NotTaken, QStringLiteral("the request takes %1 bytes; a window takes "
                                                 "requests of less than %2")
                                      .arg(length)
                                      .arg(registry::kMaxLineLength)};
    }
    const QStringList answer = AskWindowOwner(title, request);
    if (answer == QStringList{QLatin1String(registry::kOk)}) {
        return {Result::Delivered, {}};
    }
    if (answer.value(0) == QLatin1String(registry::kNoWindow)) {
        return {Result::NoSuchWindow, {}};
    }
    return {Result::NotTaken, RefusalReason(answer)};
}

QString RegistryClient::RefusalReason(const QStringList& answer) const {
    if (answer.isEmpty()) {
        return QStringLiteral("the window's process did not answer within %1 ms").arg(timeoutMs_);
    }
    if (answer.value(0) == QLatin1String(registry::kBadKey)) {
        return QStringLiteral("the window's process does not know the key ") + answer.value(1);
    }
    return QStringLiteral("the window's process answered: ") + answer.join(QLatin1Char(' '));
}

QStringList RegistryClient::AskWindowOwner(const QString& title, const QStringList& request) {
    for (const QString& socketPath : PeerSockets()) {
        const std::optional<RegistryProcess> process = AskWindowList(socketPath);
        if (!process || !process->titles.contains(title)) {
            continue;
        }
        // The window may close between the two requests; nowindow then moves the search to the
        // next process.
        const Reply reply = Ask(socketPath, request);
        if (reply.outcome == Outcome::ClosedUnanswered) {
            return {QLatin1String(registry::kOk)};
        }
        // Any other reply ends the search, an empty one included: the process may have acted on
        // the request already, and asking another could do it twice.
        if (reply.fields.value(0) != QLatin1String(registry::kNoWindow)) {
            return reply.fields;
        }
    }
    return {QLatin1String(registry::kNoWindow)};
}

namespace {

// An empty, unknown or error answer ends as NoWindow, so a timeout is not told apart from a
// missing window.
RegistryClient::ControlAnswer AnswerOf(const QStringList& fields) {
    if (fields.value(0) == QLatin1String(registry::kNoControl)) {
        return RegistryClient::ControlAnswer::NoControl;
    }
    if (fields.value(0) == QLatin1String(registry::kOk) ||
        fields.value(0) == QLatin1String(registry::kText)) {
        return RegistryClient::ControlAnswer::Done;
    }
    return RegistryClient::ControlAnswer::NoWindow;
}

}  // namespace

RegistryClient::ControlAnswer RegistryClient::ClickControl(const QString& title,
                                                           const QString& name) {
    return AnswerOf(AskWindowOwner(title, {QLatin1String(registry::kClick), title, name}));
}

// The protocol has no ok answer to text or state; AskWindowOwner puts it in for a process that
// closed, so here it must not count as Done. *answer is written only on a text reply and otherwise
// keeps its value.
RegistryClient::ControlAnswer RegistryClient::AskControl(const char* request, const QString& title,
                                                         const QString& name, QString* answer) {
    const QStringList fields = AskWindowOwner(title, {QLatin1String(request), title, name});
    if (fields.value(0) == QLatin1String(registry::kText) && answer != nullptr) {
        *answer = fields.value(1);
    }
    // A process that ended while it answered has shown nothing.
    return fields.value(0) == QLatin1String(registry::kOk) ? ControlAnswer::NoWindow
                                                           : AnswerOf(fields);
}

RegistryClient::ControlAnswer RegistryClient::ControlText(const QString& title, const QString& name,
                                                          QString* text) {
    return AskControl(registry::kText, title, name, text);
}

RegistryClient::ControlAnswer RegistryClient::ControlState(const QString& title,
                                                           const QString& name, QString* state) {
    return AskControl(registry::kState, title, name, state);
}

// PeerSockets leaves out this process, so a match is another one; an instance that does not answer
// in time is not seen.
bool RegistryClient::AnotherInstanceRunning() {
    for (const RegistryProcess& process : ListProcesses()) {
        if (process.program == QLatin1String(registry::kWendmarkProgram)) {
            return true;
        }
    }
    return false;
}

}  // namespace wendmark
