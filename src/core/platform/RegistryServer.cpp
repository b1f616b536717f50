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

void Answer(QLocalSocket* socket, const QStringList& fields) {
    if (socket == nullptr) {
        return;
    }
    socket->write(EncodeRegistryLine(fields));
    socket->flush();
    socket->disconnectFromServer();
}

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
    RemoveLeftoverSocketFolders(folder);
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
    for (const Connection& connection : std::vector<Connection>(connections_)) {
        connection.socket->abort();
        connection.socket->deleteLater();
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

void RegistryServer::AnswerRequest(QLocalSocket* socket, const QStringList& fields) {
    if (fields == QStringList{QLatin1String(registry::kList)}) {
        const QStringList titles = windows_ != nullptr ? windows_->VisibleTitles() : QStringList();
        Answer(socket, EncodeWindowList({QCoreApplication::applicationPid(), program_, titles}));
    } else if (IsWindowRequest(fields)) {
        if (windows_ == nullptr) {
            Answer(socket, {QLatin1String(registry::kNoWindow)});
            return;
        }
        QPointer<QLocalSocket> peer(socket);
        windows_->AnswerWindowRequest(fields,
                                      [peer](const QStringList& answer) { Answer(peer, answer); });
    } else {
        Answer(socket, {QLatin1String(registry::kError)});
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
    QLocalSocket* socket = idle->socket;
    connections_.erase(idle);
    socket->abort();
    socket->deleteLater();
    return true;
}

void RegistryServer::Forget(QLocalSocket* socket) {
    std::erase_if(connections_, [socket](const Connection& c) { return c.socket == socket; });
}

void RegistryServer::Adopt(int fd) {
    const qint64 peer = PeerPid(fd);
    const auto fromPeer = std::count_if(connections_.begin(), connections_.end(),
                                        [peer](const Connection& c) { return c.peerPid == peer; });
    if (!PeerIsSameUser(fd) || fromPeer >= kConnectionsPerPeer ||
        (qsizetype(connections_.size()) >= kMostConnections && !DropOldestIdle())) {
        ::close(fd);
        return;
    }
    auto* socket = new QLocalSocket(&owner_);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    connections_.push_back(Connection{socket, peer, false});
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        Forget(socket);
        socket->deleteLater();
    });
    // A peer that connects and never asks anything is let go, so it
    // cannot hold connections open for the life of the process.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    QObject::connect(idle, &QTimer::timeout, socket, [this, socket] {
        Forget(socket);
        socket->abort();
        socket->deleteLater();
    });
    idle->start(kRequestWaitMs);
    // One request per connection: the first line is answered, the rest
    // is ignored.
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, idle] {
        if (socket->canReadLine()) {
            idle->stop();
            QObject::disconnect(socket, &QLocalSocket::readyRead, socket, nullptr);
            for (Connection& c : connections_) {
                c.asked = c.asked || c.socket == socket;
            }
            AnswerRequest(socket, DecodeRegistryLine(socket->readLine(registry::kMaxLineLength)));
        } else if (socket->bytesAvailable() > registry::kMaxLineLength) {
            Forget(socket);
            socket->abort();
            socket->deleteLater();
        }
    });
}

}  // namespace wendmark
