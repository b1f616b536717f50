// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/SystemTray.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace wendmark {

// Keeps a tray icon and its menu, both made by the first Show, and passes menu choices and clicks
// to functions stored through SetMenu and OnClick. Those may be set before or after Show, because
// they are looked up when an event arrives. SetIcon, SetToolTip and Notify have no effect until
// Show has run.
SystemTray::SystemTray() = default;

SystemTray::~SystemTray() {
    // The icon goes first: it refers to the menu without owning it.
    icon_.reset();
    menu_.reset();
}

bool SystemTray::Available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTray::Show(const QIcon& icon) {
    if (!icon_) {
        menu_ = std::make_unique<QMenu>();
        QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] {
            menu_->clear();
            // Without an entries function the menu opens empty.
            const QStringList entries = entries_ ? entries_() : QStringList();
            for (const QString& entry : entries) {
                // The entry is captured by value, as the list is gone by the time it is chosen.
                QAction* action = menu_->addAction(entry, menu_.get(), [this, entry] {
                    if (run_) {
                        run_(entry);
                    }
                });
                // With no canRun_ set, every entry is enabled.
                action->setEnabled(!canRun_ || canRun_(entry));
            }
        });
        icon_ = std::make_unique<QSystemTrayIcon>();
        icon_->setContextMenu(menu_.get());
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             // Trigger is the plain click; double clicks and context menu requests
                             // are ignored here.
                             if (reason == QSystemTrayIcon::Trigger && clicked_) {
                                 clicked_();
                             }
                         });
    }
    icon_->setIcon(icon);
    icon_->show();
}

void SystemTray::SetIcon(const QIcon& icon) {
    if (icon_) {
        icon_->setIcon(icon);
    }
}

void SystemTray::SetToolTip(const QString& text) {
    if (icon_) {
        icon_->setToolTip(text);
    }
}

void SystemTray::SetMenu(std::function<QStringList()> entries,
                         std::function<bool(const QString&)> canRun,
                         std::function<void(const QString&)> run) {
    entries_ = std::move(entries);
    canRun_ = std::move(canRun);
    run_ = std::move(run);
}

void SystemTray::OnClick(std::function<void()> clicked) {
    clicked_ = std::move(clicked);
}

void SystemTray::Notify(const QString& title, const QString& text) {
    if (icon_) {
        icon_->showMessage(title, text, icon_->icon());
    }
}

}  // namespace wendmark
