#include "session/WatchPlacement.h"

#include <limits>

namespace wendmark {

QPoint KeepInsideScreen(QPoint wanted, QSize window, const QRect& screen) {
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

}  // namespace wendmark
