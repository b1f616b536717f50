// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "support/TestPaths.h"

QString SaveScreenshot(QWidget& widget, const QString& name) {
    // In the build folder, wherever the test program was started.
    const QString folder = wendmark::testing::BuildFolder() + QStringLiteral("/screenshots");
    if (!QDir().mkpath(folder)) {
        return {};
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(path) ? path : QString();
}
