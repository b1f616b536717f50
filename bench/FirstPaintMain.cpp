// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The windowed program, whole, that ends once its main window has been
// painted: what a user waits for before the window is there.
#include "FirstPaint.h"
#include "gui/startup/Startup.h"

int main(int argc, char** argv) {
    qputenv("WENDMARK_FIRST_PAINT", "MainWindow");
    wendmark::ExitAtFirstPaint();
    return wendmark::Main(argc, argv);
}
