// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace wendmark {
namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

MessageAnswer MessageBoxDialogs::Show(const QString& text, const QString& title, MessageIcon icon,
                                      MessageButtons buttons) {
    // A box shown while the hourglass is up gets the normal pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    // A box is read before anything else the program shows: the start-up
    // splash, which stays on top, makes way, and the box stays above the
    // program's other windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::SplashScreen) {
            window->hide();
        }
    }
    QMessageBox box(ToQt(icon), title, text, ToQt(buttons));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setEscapeButton(buttons == MessageButtons::Ok      ? QMessageBox::Ok
                        : buttons == MessageButtons::YesNo ? QMessageBox::No
                                                           : QMessageBox::Cancel);
    const int answer = box.exec();
    if (busy) {
        QApplication::restoreOverrideCursor();
    }
    switch (answer) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace wendmark
