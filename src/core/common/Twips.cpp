// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/Twips.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace wendmark {

int TwipsToPixels(int twips) {
    return qRound(static_cast<double>(twips) / kTwipsPerPixel);
}

qint16 PixelsToTwips(int pixels) {
    // A window on a wide screen lies beyond 32767 twips; keeping it at the
    // edge beats wrapping round to a negative position.
    const qint64 twips = static_cast<qint64>(pixels) * kTwipsPerPixel;
    constexpr qint64 kLowest = std::numeric_limits<qint16>::min();
    constexpr qint64 kHighest = std::numeric_limits<qint16>::max();
    return static_cast<qint16>(std::clamp(twips, kLowest, kHighest));
}

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

QPoint TwipsPoint(int left, int top) {
    return QPoint(TwipsToPixels(left), TwipsToPixels(top));
}

}  // namespace wendmark
