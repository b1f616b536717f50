// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// Ends a windowed program as soon as the window named WENDMARK_FIRST_PAINT
// (its objectName) has been painted for the first time, so that a whole
// run from its start to its first paint can be timed from outside. Called
// before the program makes its application, it waits for it.
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace wendmark {

class FirstPaintExit final : public QObject {
  public:
    explicit FirstPaintExit(QString window) : window_(std::move(window)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->window()->objectName() == window_) {
                painted_ = true;
                // After the rest of the window's paint, which the same
                // flush of its backing store delivers.
                QTimer::singleShot(0, [] { ::_exit(0); });
            }
        }
        return false;
    }

  private:
    QString window_;
    bool painted_ = false;
};

inline void ExitAtFirstPaint() {
    qAddPreRoutine([] {
        auto* exit = new FirstPaintExit(qEnvironmentVariable("WENDMARK_FIRST_PAINT"));
        exit->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(exit);
    });
}

}  // namespace wendmark
