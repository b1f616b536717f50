// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "core/common/Twips.h"

namespace wendmark {

// The top-left corner that keeps a window of this size wholly on the screen:
// nearest to the wanted place, never past an edge. A window larger than the
// screen keeps its top-left corner on it. Without a screen to go by the
// wanted place stands.
QPoint KeepInsideScreen(QPoint wanted, QSize window, const QRect& screen);
// The place of a window in the screen's bottom-right corner.
QPoint BottomRightCorner(QSize window, const QRect& screen);
// The mini watch hangs centred below the watch.
QPoint CentredBelow(const QRect& watch, QSize below);
// Centred below the watch, or above it when the screen ends below it; never
// past a side of the screen.
QPoint MiniWatchPlace(const QRect& watch, QSize mini, const QRect& screen);

// Two windows side by side, centred together on the screen: a window where
// it was moved to, and beside it one of the wanted size, narrowed to the
// room that the screen leaves (to no less than `narrowest`). The second
// covers the first only where the screen is too narrow for both.
struct SideBySide {
    QRect window;
    QRect beside;
};
SideBySide PlaceSideBySide(const QRect& window, QSize wanted, const QRect& screen, int narrowest);

}  // namespace wendmark
