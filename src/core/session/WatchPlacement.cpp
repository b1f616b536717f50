// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/WatchPlacement.h"

namespace wendmark {

QPoint KeepInsideScreen(QPoint wanted, QSize window, const QRect& screen) {
    if (screen.isEmpty()) {
        return wanted;
    }
    const int right = screen.left() + screen.width() - window.width();
    const int bottom = screen.top() + screen.height() - window.height();
    return QPoint(qMax(screen.left(), qMin(wanted.x(), right)),
                  qMax(screen.top(), qMin(wanted.y(), bottom)));
}

QPoint BottomRightCorner(QSize window, const QRect& screen) {
    return QPoint(screen.left() + screen.width() - window.width(),
                  screen.top() + screen.height() - window.height());
}

QPoint CentredBelow(const QRect& watch, QSize below) {
    return QPoint(watch.left() + (watch.width() - below.width()) / 2, watch.top() + watch.height());
}

QPoint MiniWatchPlace(const QRect& watch, QSize mini, const QRect& screen) {
    QPoint place = CentredBelow(watch, mini);
    if (!screen.isEmpty() && place.y() + mini.height() > screen.top() + screen.height()) {
        place.setY(watch.top() - mini.height());
    }
    return KeepInsideScreen(place, mini, screen);
}

}  // namespace wendmark
