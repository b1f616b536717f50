// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QPoint>
#include <QRect>

namespace wendmark {

// Window layouts are written in twips, the unit the program's windows were
// designed in: 15 twips make one pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

int TwipsToPixels(int twips);
// Pixels back to twips, kept within the 16-bit range that the window
// settings file holds.
qint16 PixelsToTwips(int pixels);
QRect Twips(int left, int top, int width, int height);
QPoint TwipsPoint(int left, int top);

}  // namespace wendmark
