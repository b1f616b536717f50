/*
 * Does the pixel arithmetic for placing windows and for storing positions as 16-bit twips. The
 * functions keep no state.
 */
#include "session/WatchPlacement.h"

#include <limits>

namespace wendmark {

qint16 PixelsToStoredTwips(int pixels) {
    const qint64 twips = static_cast<qint64>(pixels) * kTwipsPerPixel;
    // 2184 pixels become 32760 twips; 2185 would be 32775 and is held at 32767.
    constexpr qint64 kLowest = std::numeric_limits<qint16>::min();
    constexpr qint64 kHighest = std::numeric_limits<qint16>::max();
    return static_cast<qint16>(qBound(kLowest, twips, kHighest));
}

QPoint KeepInsideScreen(QPoint wanted, QSize window, const QRect& screen) {
    const int right = screen.left() + screen.width() - window.width();
    const int bottom = screen.top() + screen.height() - window.height();
    // The lower bound is applied last, so a window larger than the screen starts at its left or
    // top edge.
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
