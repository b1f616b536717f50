// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/common/SpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace wendmark {
namespace {

// Stacks two arrow buttons in one widget and passes their clicks on as the signals up and down.
// Once ServeField has named a field, an event filter on it turns two keys into the same signals,
// so a receiver needs one connection for mouse and keyboard.
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The field keeps the focus; the arrows are for the mouse.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, "Up")),
      down_(MakeArrow(this, Qt::DownArrow, "Down")) {
    connect(up_, &QToolButton::clicked, this, &SpinButton::up);
    connect(down_, &QToolButton::clicked, this, &SpinButton::down);
}

void SpinButton::ServeField(QLineEdit* field, Qt::Key upKey, Qt::Key downKey) {
    field_ = field;
    upKey_ = upKey;
    downKey_ = downKey;
    field->installEventFilter(this);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == upKey_) {
            emit up();
            // Returning true keeps the key from the field. While the button is disabled the field
            // gets its keys as usual.
            return true;
        }
        if (key == downKey_) {
            emit down();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
