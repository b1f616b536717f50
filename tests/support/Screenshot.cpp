// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString SaveScreenshot(QWidget& widget, const QString& name) {
    // The tests are told where the program folder is; the build folder is
    // the one above it.
    const QString bin = qEnvironmentVariable("WENDMARK_BIN_DIR");
    const QString folder =
        QDir::cleanPath((bin.isEmpty() ? QDir::currentPath() : bin + QStringLiteral("/..")) +
                        QStringLiteral("/screenshots"));
    if (!QDir().mkpath(folder)) {
        return {};
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(path) ? path : QString();
}
