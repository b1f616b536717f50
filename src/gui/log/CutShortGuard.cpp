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
    if (cutShort_()) {
        // A box cannot be shown from within a paint: the reading again,
        // which shows one, waits for the event to end.
        pending_ = true;
        QTimer::singleShot(0, this, [this] { ReadAgain(); });
        return true;
    }
    // A cut that falls within this very paint had it read zeros: it is
    // looked for again once the paint is over.
    if (!lookAgain_) {
        lookAgain_ = true;
        QTimer::singleShot(0, this, [this] {
            lookAgain_ = false;
            if (!pending_ && cutShort_()) {
                ReadAgain();
            }
        });
    }
    return false;
}

void CutShortGuard::ReadAgain() {
    pending_ = false;
    readAgain_();
}

}  // namespace wendmark
