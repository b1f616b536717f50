// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/common/Style.h"

#include <QPalette>
#include <QWidget>

namespace wendmark {

// Makes the shared fonts and sets widget colours through the palette. Sizes become whole pixels at
// 96 dpi: 12 points give 16, 10 give 13.
QFont PointFont(double points, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

void SetColours(QWidget& widget, const QColor& background, const QColor& text) {
    QPalette palette = widget.palette();
    // Text fields paint Base and other widgets Window, so both roles take the colour.
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget.setPalette(palette);
    // Without this a plain child widget would show its parent's background.
    widget.setAutoFillBackground(true);
}

void SetTextColour(QWidget& widget, const QColor& text) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, text);
    widget.setPalette(palette);
}

}  // namespace wendmark
