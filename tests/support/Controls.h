// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

namespace wendmark::testing {

// A window's control by its objectName, the program's own name of it; a
// control that is not there fails the test that asked.
template <typename Widget = QWidget>
Widget* FindControl(const QObject& window, const QString& name) {
    auto* widget = window.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// A click on a window's button, as the user gives it.
inline void ClickButton(const QObject& window, const QString& name) {
    QTest::mouseClick(FindControl<QPushButton>(window, name), Qt::LeftButton);
}

// Text typed into the focused control, key by key as the user types it.
// QTest::keyClicks knows only ASCII keys and stops the test at any other
// letter; a letter such as the "ë" of a home folder comes as a keyboard
// with that letter sends it, a key event carrying its text.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80) {
            QTest::keyClick(widget, char(letter.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        }
    }
}

}  // namespace wendmark::testing
