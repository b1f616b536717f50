// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidgetList>

#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"

namespace wendmark::testing {

// The program's main window over its log, shown and active as a user meets
// it.
inline MainWindow* ShowMainWindow(App& app) {
    MainWindow* window = &app.mainWindow();
    window->PrepareMainWindow();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
}

// Closes every log viewer. A viewer takes its menus, windows of their own,
// with it: the list of windows is read before any goes.
inline void CloseLogViewers() {
    QWidgetList viewers;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("LogView")) {
            viewers.append(top);
        }
    }
    qDeleteAll(viewers);
}

}  // namespace wendmark::testing
