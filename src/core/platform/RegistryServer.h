// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLocalServer>
#include <QString>
#include <QStringList>

#include <functional>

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
    void AcceptConnections();
    void AnswerRequest(QLocalSocket* socket, const QStringList& fields);

    QString program_;
    RegistryWindows* windows_;
    QLocalServer server_;
};

}  // namespace wendmark
