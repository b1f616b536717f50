// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/CutShortGuard.h"

#include <QEvent>
#include <QTimer>

namespace wendmark {

CutShortGuard::CutShortGuard(QWidget* view, std::function<bool()> cutShort,
                             std::function<void()> readAgain)
    : QObject(view), cutShort_(std::move(cutShort)), readAgain_(std::move(readAgain)) {
    view->installEventFilter(this);
}

bool CutShortGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) {
        return QObject::eventFilter(watched, event);
    }
    if (pending_) {
        return true;
    }
    if (!cutShort_()) {
        return false;
    }
    // A box cannot be shown from within a paint: the reading again, which
    // shows one, waits for the event to end.
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        readAgain_();
    });
    return true;
}

}  // namespace wendmark
