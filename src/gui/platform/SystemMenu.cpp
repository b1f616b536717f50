// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/SystemMenu.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace wendmark {
namespace {

// Fills a window's menu with actions that act on that window, and lets a caller swap entries by
// position for greyed ones. The texts are looked up in QMdiSubWindow's translation context, so
// they must match Qt's source strings exactly, ampersands included, or they stay English.
QString QtText(const char* text) {
    return QCoreApplication::translate("QMdiSubWindow", text);
}

}  // namespace

SystemMenu::SystemMenu(QWidget* window) : QMenu(window) {
    setObjectName(QStringLiteral("SystemMenu"));
    addAction(QtText("&Restore"), window, [window] { window->showNormal(); });
    addAction(QtText("&Move"), window, [window] {
        // The handle is null until the native window exists; the entry then does nothing.
        if (window->windowHandle() != nullptr) {
            window->windowHandle()->startSystemMove();
        }
    });
    addAction(QtText("&Size"), window, [window] {
        if (window->windowHandle() != nullptr) {
            window->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        }
    });
    addAction(QtText("Mi&nimize"), window, [window] { window->showMinimized(); });
    addAction(QtText("Ma&ximize"))->setEnabled(false);
    addSeparator();
    addAction(QtText("&Close"), window, [window] { window->close(); });
    addSeparator();
}

void SystemMenu::ReplaceWithGreyed(int position, const QString& text) {
    // This copy keeps its positions while the menu changes. The constructor leaves positions 0 to
    // 7, so 7 replaces the last separator and 8 appends.
    const QList<QAction*> entries = actions();
    QAction* greyed = new QAction(text, this);
    greyed->setEnabled(false);
    if (position < entries.size()) {
        insertAction(entries.at(position), greyed);
        removeAction(entries.at(position));
        entries.at(position)->deleteLater();
    } else {
        addAction(greyed);
    }
}

}  // namespace wendmark
