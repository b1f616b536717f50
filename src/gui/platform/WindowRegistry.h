// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>
#include <QString>

// Whoever runs a registry usually asks the others too.
#include "core/platform/RegistryClient.h"
#include "core/platform/RegistryServer.h"

namespace wendmark {

// The visible top-level widgets of this process as the registry lists them.
// Keys and clicks are posted to the window and answered from the event
// queue behind them, so one that opens a modal box or ends the process is
// still answered, or seen as delivered, in order.
class WidgetWindows final : public RegistryWindows {
  public:
    QStringList VisibleTitles() override;
    void AnswerWindowRequest(const QStringList& fields, Answer answer) override;

  private:
    QObject context_;
};

// This process's entry in the window registry, listing its widgets.
class WindowRegistry final {
  public:
    // program: "wendmark" for the program itself, another name for helpers
    // that only show windows.
    explicit WindowRegistry(QString program);

    // Starts listening; false, with a warning on stderr, when the runtime
    // folder is refused or the socket cannot be made. Needs a QApplication.
    bool Start();
    // The socket's absolute path; empty until started.
    QString SocketPath() const;

  private:
    WidgetWindows windows_;
    RegistryServer server_;
};

}  // namespace wendmark
