// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RegistryServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/platform/RegistryProtocol.h"
#include "core/platform/RuntimeFolder.h"

namespace wendmark {
namespace {

// How long a connected peer may take to send its request.
constexpr int kRequestWaitMs = 3000;
// Our own processes hold one connection each at a time; a peer with more
// is flooding.
constexpr qsizetype kConnectionsPerPeer = 4;
// Far below the descriptors a process may hold (64 under a tight ulimit).
constexpr qsizetype kMostConnections = 24;
// A failed accept (no descriptor left) is tried again after this.
constexpr int kRetryAcceptMs = 100;
constexpr int kBacklog = 64;

bool IsWindowRequest(const QStringList& fields) {
    if (fields.size() >= 2 && fields[0] == QLatin1String(registry::kKeys)) {
        return true;
    }
    return fields.size() == 3 && (fields[0] == QLatin1String(registry::kClick) ||
                                  fields[0] == QLatin1String(registry::kText) ||
                                  fields[0] == QLatin1String(registry::kState));
}

qint64 PeerPid(int fd) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return 0;
    }
    return credentials.pid;
}

// Where the socket is made before it takes its name: a peer that connects
// to a socket that is bound but not yet listening is refused, and takes it
// for the socket of a process that has gone. Hidden, not ending in ".sock"
// (so no peer asks it) and no longer than the socket's own path.
QByteArray StagingPath(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    QByteArray name = path.mid(slash + 1);
    name.chop(qsizetype(sizeof ".sock" - 1));
    return path.left(slash + 1) + '.' + name + ".new";
}

// A listening socket at the path, readable and writable by its owner only.
// It appears there only once it listens, so every peer that finds it is
// answered.
int ListenAt(const QString& path, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    const QByteArray staging = StagingPath(native);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof address.sun_path) ||
        staging.size() >= qsizetype(sizeof address.sun_path)) {
        *reason = QStringLiteral("the path is too long");
        return -1;
    }
    std::memcpy(address.sun_path, staging.constData(), size_t(staging.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    ::unlink(staging.constData());  // left by a killed process of this pid
    // The rename replaces the socket of a dead process of ours at the path.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(staging.constData(), 0600) != 0 || ::listen(fd, kBacklog) != 0 ||
        ::rename(staging.constData(), native.constData()) != 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        ::unlink(staging.constData());
        return -1;
    }
    return fd;
}

}  // namespace

// One accepted connection, its descriptor non-blocking: it gathers the
// request's line, sends the answer and closes, all from the event loop.
// What comes after the line is read and dropped, so that a peer that
// keeps writing costs no memory.
class RegistryServer::Link final : public QObject {
  public:
    using LineHandler = std::function<void(const QByteArray& line)>;
    using EndHandler = std::function<void()>;

    Link(int fd, QObject* parent)
        : QObject(parent),
          fd_(fd),
          reader_(fd, QSocketNotifier::Read),
          writer_(fd, QSocketNotifier::Write) {
        writer_.setEnabled(false);
        QObject::connect(&reader_, &QSocketNotifier::activated, this, [this] { Read(); });
        QObject::connect(&writer_, &QSocketNotifier::activated, this, [this] { Flush(); });
        // A peer that connects and never asks anything, or never takes
        // its answer, is let go, so it cannot hold a connection open for
        // the life of the process.
        idle_.setSingleShot(true);
        QObject::connect(&idle_, &QTimer::timeout, this, [this] { End(); });
        idle_.start(kRequestWaitMs);
    }
    ~Link() override {
        if (fd_ >= 0) {
            reader_.setEnabled(false);
            writer_.setEnabled(false);
            ::close(fd_);
        }
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // onLine gets the first line, newline included; onEnd is told when the
    // connection ends by itself (not by Abort).
    void SetHandlers(LineHandler onLine, EndHandler onEnd) {
        onLine_ = std::move(onLine);
        onEnd_ = std::move(onEnd);
    }
    // Sends the line, then closes.
    void Answer(const QByteArray& line) {
        if (fd_ < 0) {
            return;
        }
        output_ = line;
        Flush();
    }
    // Closes at once, telling nobody; the object goes with the event loop.
    void Abort() {
        if (fd_ < 0) {
            return;
        }
        reader_.setEnabled(false);
        writer_.setEnabled(false);
        idle_.stop();
        ::close(fd_);
        fd_ = -1;
        deleteLater();
    }

  private:
    void End() {
        if (fd_ < 0) {
            return;
        }
        const EndHandler onEnd = std::move(onEnd_);
        Abort();
        if (onEnd) {
            onEnd();
        }
    }

    void Read() {
        char buffer[4096];
        while (fd_ >= 0) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got > 0) {
                if (!asked_) {
                    input_.append(buffer, got);
                    TakeLine();
                }
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                End();  // the peer has hung up, with or without its answer
            }
        }
    }

    void TakeLine() {
        const qsizetype newline = input_.indexOf('\n');
        const qsizetype length = newline < 0 ? input_.size() : newline + 1;
        if (length >= registry::kMaxLineLength) {
            End();
            return;
        }
        if (newline < 0) {
            return;
        }
        asked_ = true;
        idle_.stop();
        const QByteArray line = input_.left(length);
        input_.clear();
        if (onLine_) {
            onLine_(line);
        }
    }

    void Flush() {
        while (fd_ >= 0 && !output_.isEmpty()) {
            const ssize_t sent =
                ::send(fd_, output_.constData(), size_t(output_.size()), MSG_NOSIGNAL);
            if (sent > 0) {
                output_.remove(0, sent);
            } else if (sent < 0 && errno == EINTR) {
                continue;
            } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                writer_.setEnabled(true);
                idle_.start(kRequestWaitMs);
                return;
            } else {
                break;  // the peer has gone
            }
        }
        End();
    }

    int fd_;
    QSocketNotifier reader_;
    QSocketNotifier writer_;
    QTimer idle_;
    QByteArray input_;
    QByteArray output_;
    bool asked_ = false;
    LineHandler onLine_;
    EndHandler onEnd_;
};

RegistryServer::RegistryServer(QString program, RegistryWindows* windows)
    : program_(std::move(program)), windows_(windows) {
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] {
        if (notifier_) {
            notifier_->setEnabled(true);
            AcceptConnections();
        }
    });
}

RegistryServer::~RegistryServer() {
    Stop();
}

bool RegistryServer::Start() {
    const QString folder = OpenRuntimeFolder();
    if (folder.isEmpty()) {
        return false;
    }
    RemoveRuntimeLeftovers(folder);
    const QString path = folder + QLatin1Char('/') +
                         RegistrySocketName(program_, QCoreApplication::applicationPid());
    QString reason;
    listenFd_ = ListenAt(path, &reason);
    if (listenFd_ < 0) {
        qWarning("wendmark: cannot listen on %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
        return false;
    }
    path_ = path;
    notifier_ = std::make_unique<QSocketNotifier>(listenFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { AcceptConnections(); });
    return true;
}

void RegistryServer::Stop() {
    retry_.stop();
    notifier_.reset();
    for (const Connection& connection : connections_) {
        connection.link->Abort();
    }
    connections_.clear();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        QFile::remove(path_);
    }
    path_.clear();
}

QString RegistryServer::SocketPath() const {
    return path_;
}

void RegistryServer::AnswerRequest(Link* link, const QStringList& fields) {
    if (fields == QStringList{QLatin1String(registry::kList)}) {
        const QStringList titles = windows_ != nullptr ? windows_->VisibleTitles() : QStringList();
        link->Answer(EncodeRegistryLine(
            EncodeWindowList({QCoreApplication::applicationPid(), program_, titles})));
    } else if (IsWindowRequest(fields)) {
        if (windows_ == nullptr) {
            link->Answer(EncodeRegistryLine({QLatin1String(registry::kNoWindow)}));
            return;
        }
        // The connection may be gone by the time the request is handled.
        const QPointer<Link> peer(link);
        windows_->AnswerWindowRequest(fields, [peer](const QStringList& answer) {
            if (peer) {
                peer->Answer(EncodeRegistryLine(answer));
            }
        });
    } else {
        link->Answer(EncodeRegistryLine({QLatin1String(registry::kError)}));
    }
}

void RegistryServer::AcceptConnections() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            Adopt(fd);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // Out of descriptors: free one if a silent peer holds it, and
            // come back for the waiting connection shortly, still listening.
            DropOldestIdle();
            notifier_->setEnabled(false);
            retry_.start(kRetryAcceptMs);
        }
        return;  // EAGAIN: nobody else is waiting; anything else: next time
    }
}

bool RegistryServer::DropOldestIdle() {
    const auto idle = std::find_if(connections_.begin(), connections_.end(),
                                   [](const Connection& c) { return !c.asked; });
    if (idle == connections_.end()) {
        return false;
    }
    Link* link = idle->link;
    connections_.erase(idle);
    link->Abort();
    return true;
}

void RegistryServer::Forget(const Link* link) {
    std::erase_if(connections_, [link](const Connection& c) { return c.link == link; });
}

void RegistryServer::Adopt(int fd) {
    const qint64 peer = PeerPid(fd);
    const auto fromPeer = std::count_if(connections_.begin(), connections_.end(),
                                        [peer](const Connection& c) { return c.peerPid == peer; });
    const bool sameUser = PeerIsSameUser(fd);
    const bool full = qsizetype(connections_.size()) >= kMostConnections;
    // Another user's peer never takes the place of one of ours.
    if (fromPeer >= kConnectionsPerPeer || (full && (!sameUser || !DropOldestIdle()))) {
        ::close(fd);
        return;
    }
    auto* link = new Link(fd, &owner_);
    connections_.push_back(Connection{link, peer, false});
    if (!sameUser) {
        // Closed without an answer once it has sent its request, so that
        // it reads the end of the connection, not a broken pipe.
        link->SetHandlers(
            [this, link](const QByteArray&) {
                Forget(link);
                link->Abort();
            },
            [this, link] { Forget(link); });
        return;
    }
    // One request per connection: the first line is answered.
    link->SetHandlers(
        [this, link](const QByteArray& line) {
            for (Connection& c : connections_) {
                c.asked = c.asked || c.link == link;
            }
            AnswerRequest(link, DecodeRegistryLine(line));
        },
        [this, link] { Forget(link); });
}

}  // namespace wendmark
