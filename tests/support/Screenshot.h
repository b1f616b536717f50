// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

class QWidget;

// Saves the widget as it is drawn to screenshots/NAME.png in the build
// folder, so a person can look at what a window shows. Returns the file's
// path, or an empty text when it could not be written.
QString SaveScreenshot(QWidget& widget, const QString& name);
