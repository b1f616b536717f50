// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The yardstick of the main window's first paint: a bare QWidget with a
// label, shown, ended at its first paint the same way.
#include <QApplication>
#include <QLabel>

#include "FirstPaint.h"

int main(int argc, char** argv) {
    qputenv("WENDMARK_FIRST_PAINT", "bare");
    wendmark::ExitAtFirstPaint();
    QApplication application(argc, argv);
    QWidget widget;
    widget.setObjectName(QStringLiteral("bare"));
    QLabel label(QStringLiteral("Wendmark"), &widget);
    widget.show();
    return QApplication::exec();
}
