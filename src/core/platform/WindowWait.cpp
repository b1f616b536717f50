// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/WindowWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "core/platform/WindowLookup.h"

namespace wendmark {
namespace {

// Looks for a window title again and again until it is gone or a deadline passes. Between looks a
// local event loop runs, so this process's own windows keep handling their events.
constexpr int kLookAgainMs = 100;

}  // namespace

void PauseWithEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitForWindowGone(WindowLookup& windows, const QString& title, int timeoutMs) {
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    while (windows.WindowExists(title)) {
        // Tested only after a look has found the window, so a time-out of 0 still looks once.
        if (deadline.hasExpired()) {
            return false;
        }
        PauseWithEvents(kLookAgainMs);
    }
    return true;
}

}  // namespace wendmark
