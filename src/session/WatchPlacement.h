#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace wendmark {

// Window settings keep places in twips; 15 twips are one pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
// A control's place given in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}
// The stored positions are 16-bit: a place beyond their range is kept at the
// nearest one they can hold rather than wrapped around.
qint16 PixelsToStoredTwips(int pixels);

// The top-left corner that keeps a window of this size wholly on the screen:
// nearest to the wanted place, never past an edge.
QPoint KeepInsideScreen(QPoint wanted, QSize window, const QRect& screen);
// The place of a window in the screen's bottom-right corner.
QPoint BottomRightCorner(QSize window, const QRect& screen);
// The mini watch hangs centred below the watch.
QPoint CentredBelow(const QRect& watch, QSize below);

}  // namespace wendmark
