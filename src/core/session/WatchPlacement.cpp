// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/WatchPlacement.h"

namespace wendmark {

// Computes where windows go, as plain arithmetic on rectangles without touching any window. Every
// placement that must respect the screen's edges ends in KeepInsideScreen, and an empty screen
// rectangle means that no limit is known.
QPoint KeepInsideScreen(QPoint wanted, QSize window, const QRect& screen) {
    if (screen.isEmpty()) {
        return wanted;
    }
    const int right = screen.left() + screen.width() - window.width();
    const int bottom = screen.top() + screen.height() - window.height();
    // The lower bound is applied last, so it wins when the window is larger than the screen: a
    // width of 1000 on 800 gives right = -200, and x becomes screen.left().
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

SideBySide PlaceSideBySide(const QRect& window, QSize wanted, const QRect& screen, int narrowest) {
    if (screen.isEmpty()) {
        return {window, QRect(window.topLeft() + QPoint(window.width(), 0), wanted)};
    }
    // With a screen 1000 wide, a window of 700, 400 wanted and narrowest 350, the free 300 is
    // raised to 350. The pair then starts at the left edge, and the second window moves from 700
    // back to 650, covering 50.
    const int width = qMin(wanted.width(),
                           qMax(qMin(narrowest, wanted.width()), screen.width() - window.width()));
    const QSize size(width, qMin(wanted.height(), screen.height()));
    const int left = screen.left() + qMax(0, (screen.width() - window.width() - width) / 2);
    const QPoint place = KeepInsideScreen(QPoint(left, window.top()), window.size(), screen);
    const QPoint besidePlace =
        KeepInsideScreen(QPoint(place.x() + window.width(), place.y()), size, screen);
    return {QRect(place, window.size()), QRect(besidePlace, size)};
}

}  // namespace wendmark
