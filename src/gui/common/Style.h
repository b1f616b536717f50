// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace wendmark {

// The colours and fonts that the program's windows share.
namespace colours {
inline const QColor kLightGrey(192, 192, 192);
inline const QColor kDarkGrey(128, 128, 128);
inline const QColor kDarkRed(128, 0, 0);
inline const QColor kDarkBlue(0, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kYellow(255, 255, 128);
inline const QColor kLightYellow(255, 255, 192);
}  // namespace colours

// The windows are laid out in pixels, so their fonts are too: a point size
// as it measures at 96 dpi, whatever the screen reports.
QFont PointFont(double points, bool bold = false);

// Background and text colour of a widget that paints its own background.
void SetColours(QWidget& widget, const QColor& background, const QColor& text);
// Text colour only; the parent shows through.
void SetTextColour(QWidget& widget, const QColor& text);

}  // namespace wendmark
