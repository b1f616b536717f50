// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/startup/SplashWindow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "gui/common/Style.h"

namespace wendmark {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 180;

}  // namespace

SplashWindow::SplashWindow(const MessageCatalogue& messages)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(messages[kMsgProgramName]),
      versionLabel_(new QLabel(messages[kMsgVersion], this)),
      statusLine_(new QLabel(messages[kMsgLoading], this)) {
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(messages[kMsgProgramName]);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::WaitCursor);
    // The fonts are the main window's, so that what the splash loads the
    // window uses, and colours go by palette: a style sheet would make a
    // style of its own for the few moments the splash is there.
    versionLabel_->setObjectName(QStringLiteral("VersionLabel"));
    versionLabel_->setAlignment(Qt::AlignHCenter);
    versionLabel_->setGeometry(0, 104, kWidth, 20);
    versionLabel_->setFont(PointFont(8.25));
    SetTextColour(*versionLabel_, Qt::white);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setAlignment(Qt::AlignHCenter);
    statusLine_->setGeometry(0, kHeight - 30, kWidth, 20);
    statusLine_->setFont(PointFont(8.25));
    SetTextColour(*statusLine_, QColor(255, 255, 192));
}

void SplashWindow::ShowNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    raise();
    repaint();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(0, 32, 96));
    sky.setColorAt(1.0, QColor(0, 96, 160));
    painter.fillRect(rect(), sky);
    // A clock face: the program keeps time on line.
    painter.setPen(QPen(QColor(255, 255, 192), 3));
    painter.drawEllipse(QPoint(60, 70), 34, 34);
    painter.drawLine(QPoint(60, 70), QPoint(60, 46));
    painter.drawLine(QPoint(60, 70), QPoint(78, 80));
    // The logo's font, which the main window loads in any case.
    painter.setFont(PointFont(12, true));
    painter.setPen(Qt::white);
    painter.drawText(QRect(110, 40, kWidth - 120, 60), Qt::AlignVCenter | Qt::AlignLeft, title_);
    painter.setPen(QPen(QColor(192, 192, 192), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace wendmark
