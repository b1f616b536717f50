// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/MiniWatchForm.h"

#include <QLabel>
#include <QMouseEvent>

namespace wendmark {

MiniWatchForm::MiniWatchForm(const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("MiniWatchForm"));
    // Never shown on the window itself, but the window registry and the
    // desktop's task list name it by its title.
    setWindowTitle(title);
    label_->setObjectName(QStringLiteral("MiniWatch"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setMargin(2);
    label_->setAutoFillBackground(true);
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colours = label_->palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf6, 0xd0));
    colours.setColor(QPalette::WindowText, QColor(0x1e, 0x2a, 0x36));
    label_->setPalette(colours);
    QFont font = label_->font();
    font.setBold(true);
    label_->setFont(font);
}

void MiniWatchForm::SetText(const QString& text) {
    label_->setText(text);
    label_->adjustSize();
    resize(label_->size());
}

QString MiniWatchForm::Text() const {
    return label_->text();
}

void MiniWatchForm::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

}  // namespace wendmark
