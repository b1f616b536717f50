// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/platform/RegistryProtocol.h"
#include "core/platform/WindowLookup.h"

namespace wendmark {

// Asks the other registered processes of this user about their windows.
// Every call blocks, each request bounded by the timeout, so a stuck peer
// cannot hold the caller for long. Sockets of dead processes are removed on
// the way.
class RegistryClient final : public WindowLookup {
  public:
    static constexpr int kDefaultTimeoutMs = 5000;

    explicit RegistryClient(int timeoutMs = kDefaultTimeoutMs);

    // Every live process but this one, with its visible window titles.
    QList<RegistryProcess> ListProcesses();

    bool WindowExists(const QString& title) override;
    // The first process that shows the title gets the keys.
    [[nodiscard]] bool SendKeys(const QString& title, const QStringList& keys) override;
    // What became of keys sent to a window, and why they were not taken.
    struct Delivery {
        enum class Result { Delivered, NoSuchWindow, NotTaken };
        Result result = Result::NoSuchWindow;
        QString why;
    };
    Delivery DeliverKeys(const QString& title, const QStringList& keys);
    // Clicking a control of a window and reading what a control shows, the
    // control named by its objectName.
    enum class ControlAnswer { Done, NoWindow, NoControl };
    ControlAnswer ClickControl(const QString& title, const QString& name);
    ControlAnswer ControlText(const QString& title, const QString& name, QString* text);
    // "enabled" or "disabled", then " checked" and " hidden" as they apply.
    ControlAnswer ControlState(const QString& title, const QString& name, QString* state);
    // Another live process registered as the program itself.
    bool AnotherInstanceRunning() override;

  private:
    enum class Outcome { Answered, ClosedUnanswered, Unreachable };
    struct Reply {
        Outcome outcome = Outcome::Unreachable;
        QStringList fields;
    };

    // The socket files of the other processes, in name order.
    QStringList PeerSockets() const;
    Reply Ask(const QString& socketPath, const QStringList& request) const;
    std::optional<RegistryProcess> AskWindowList(const QString& socketPath) const;
    QString RefusalReason(const QStringList& answer) const;
    // Asks the first process that shows the title; a process that ends
    // while it answers counts as having answered `ok`.
    QStringList AskWindowOwner(const QString& title, const QStringList& request);
    ControlAnswer AskControl(const char* request, const QString& title, const QString& name,
                             QString* answer);

    int timeoutMs_;
};

}  // namespace wendmark
