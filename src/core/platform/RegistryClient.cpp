// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RegistryClient.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include "core/platform/RuntimeFolder.h"

namespace wendmark {
namespace {

bool IsSocketFile(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Waits with the process's own events going on, so that its own registry
// keeps answering: two processes asking each other at the same moment
// would otherwise each wait out the other's silence.
bool WaitForLine(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    QEventLoop loop;
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState ||
            socket.bytesAvailable() > registry::kMaxLineLength || deadline.hasExpired()) {
            return socket.canReadLine();
        }
        timeout.start(static_cast<int>(deadline.remainingTime()));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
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
    const QDir dir(folder);
    for (const QString& name : dir.entryList(
             {QStringLiteral("*.sock")}, QDir::System | QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (RegistrySocketPid(name).value_or(ownPid) != ownPid && IsSocketFile(path)) {
            sockets += path;
        }
    }
    return sockets;
}

RegistryClient::Reply RegistryClient::Ask(const QString& socketPath,
                                          const QStringList& request) const {
    const QDeadlineTimer deadline(timeoutMs_);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs_)) {
        if (socket.error() == QLocalSocket::ConnectionRefusedError) {
            QFile::remove(socketPath);  // its process has gone
        }
        return {};
    }
    if (!PeerIsSameUser(socket.socketDescriptor())) {
        return {};
    }
    socket.write(EncodeRegistryLine(request));
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
        return {};
    }
    if (WaitForLine(socket, deadline)) {
        return {Outcome::Answered, DecodeRegistryLine(socket.readLine(registry::kMaxLineLength))};
    }
    return {socket.state() == QLocalSocket::UnconnectedState ? Outcome::ClosedUnanswered
                                                             : Outcome::Unreachable,
            {}};
}

std::optional<RegistryProcess> RegistryClient::AskWindowList(const QString& socketPath) const {
    return DecodeWindowList(Ask(socketPath, {QLatin1String(registry::kList)}).fields);
}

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
        const Reply reply = Ask(socketPath, request);
        if (reply.outcome == Outcome::ClosedUnanswered) {
            return {QLatin1String(registry::kOk)};
        }
        if (reply.fields.value(0) != QLatin1String(registry::kNoWindow)) {
            return reply.fields;
        }
    }
    return {QLatin1String(registry::kNoWindow)};
}

namespace {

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

bool RegistryClient::AnotherInstanceRunning() {
    for (const RegistryProcess& process : ListProcesses()) {
        if (process.program == QLatin1String(registry::kWendmarkProgram)) {
            return true;
        }
    }
    return false;
}

}  // namespace wendmark
