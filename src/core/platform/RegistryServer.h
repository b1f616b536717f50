// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace wendmark {

// What the registry tells about this process's windows. A process without a
// window system has none to list, or lists the windows it stands in for.
class RegistryWindows {
  public:
    using Answer = std::function<void(const QStringList& fields)>;

    virtual ~RegistryWindows() = default;
    // The titles of the visible top-level windows.
    virtual QStringList VisibleTitles() = 0;
    // Answers a request about one window (keys, click, text, state, as
    // RegistryProtocol.h has them; the title is its second field), once
    // what it asked for has been handled.
    virtual void AnswerWindowRequest(const QStringList& fields, Answer answer) = 0;
};

// This process's entry in the window registry: a local socket in the
// runtime folder through which other processes of the same user list our
// windows and deliver keys to them (the protocol is in RegistryProtocol.h).
//
// The sockets are plain ones of the system, watched by the event loop: a
// failed accept (no descriptor left under a flood of connections) is tried
// again shortly, still listening, a peer holds at most a few connections,
// and a connection that asks nothing is closed soon, the oldest first when
// all places are taken.
class RegistryServer final {
  public:
    // program: "wendmark" for the program itself, another name for helpers
    // that only show windows. Without windows the process lists none.
    explicit RegistryServer(QString program, RegistryWindows* windows = nullptr);
    ~RegistryServer();
    RegistryServer(const RegistryServer&) = delete;
    RegistryServer& operator=(const RegistryServer&) = delete;

    void SetWindows(RegistryWindows* windows) { windows_ = windows; }

    // Starts listening; false, with a warning on stderr, when the runtime
    // folder is refused or the socket cannot be made.
    [[nodiscard]] bool Start();
    // Stops listening and removes the socket.
    void Stop();
    // The socket's absolute path; empty until started.
    QString SocketPath() const;

  private:
    // One accepted connection (RegistryServer.cpp).
    class Link;
    struct Connection {
        Link* link = nullptr;
        qint64 peerPid = 0;
        bool asked = false;
    };

    void AcceptConnections();
    void Adopt(int fd);
    void Forget(const Link* link);
    bool DropOldestIdle();
    void AnswerRequest(Link* link, const QStringList& fields);

    QString program_;
    RegistryWindows* windows_;
    QString path_;
    int listenFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    // Parent of the connections, so that none outlives the server.
    QObject owner_;
    std::vector<Connection> connections_;
};

}  // namespace wendmark
