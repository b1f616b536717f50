// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>

namespace wendmark {

// Turns SIGTERM, SIGINT and SIGHUP into a call from the event loop, so that
// a process asked to end by the system ends the orderly way. One at a time.
class TerminationSignal final : public QObject {
  public:
    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

  private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace wendmark
