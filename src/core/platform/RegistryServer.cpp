// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RegistryServer.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "core/platform/RegistryProtocol.h"
#include "core/platform/RuntimeFolder.h"

namespace wendmark {
namespace {

// How long a connected peer may take to send its request.
constexpr int kRequestWaitMs = 5000;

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

}  // namespace

RegistryServer::RegistryServer(QString program, RegistryWindows* windows)
    : program_(std::move(program)), windows_(windows) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_,
                     [this] { AcceptConnections(); });
}

RegistryServer::~RegistryServer() {
    Stop();
}

bool RegistryServer::Start() {
    const QString folder = OpenRuntimeFolder();
    if (folder.isEmpty()) {
        return false;
    }
    const QString path = folder + QLatin1Char('/') +
                         RegistrySocketName(program_, QCoreApplication::applicationPid());
    QLocalServer::removeServer(path);
    if (!server_.listen(path)) {
        qWarning("wendmark: cannot listen on %s: %s", qUtf8Printable(path),
                 qUtf8Printable(server_.errorString()));
        return false;
    }
    return true;
}

void RegistryServer::Stop() {
    server_.close();
}

QString RegistryServer::SocketPath() const {
    return server_.fullServerName();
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
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that connects and never asks anything is let go, so it
        // cannot hold connections open for the life of the process.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        QObject::connect(idle, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        idle->start(kRequestWaitMs);
        // One request per connection: the first line is answered, the rest
        // is ignored.
        QObject::connect(socket, &QLocalSocket::readyRead, &server_, [this, socket, idle] {
            if (socket->canReadLine()) {
                idle->stop();
                QObject::disconnect(socket, &QLocalSocket::readyRead, &server_, nullptr);
                AnswerRequest(socket,
                              DecodeRegistryLine(socket->readLine(registry::kMaxLineLength)));
            } else if (socket->bytesAvailable() > registry::kMaxLineLength) {
                socket->abort();
                socket->deleteLater();
            }
        });
    }
}

}  // namespace wendmark
