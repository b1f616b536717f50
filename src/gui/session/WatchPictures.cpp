// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/WatchPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

namespace wendmark::watch_pictures {
namespace {

// Draws the watch's background and its small signs from plain shapes with QPainter. Each sign
// function hands Picture a lambda, and Picture prepares a clear pixmap whose painter is scaled so
// that the lambda works on a grid of 16 by 16 units at any pixel size. PaintBackground stands
// apart: it paints straight on the caller's painter, in the caller's own coordinates.
const QColor kRim(0x5a, 0x6b, 0x7d);
const QColor kFaceTop(0xf4, 0xf7, 0xfa);
const QColor kFaceBottom(0xc8, 0xd3, 0xde);
const QColor kInk(0x1e, 0x2a, 0x36);
const QColor kBrass(0xe8, 0xb9, 0x3c);
const QColor kAlarmRed(0xe0, 0x30, 0x30);
const QColor kLight(0xdd, 0xe6, 0xee);

// Every picture is drawn on a transparent square with smooth edges.
template <typename Draw>
QPixmap Picture(int size, Draw draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 24 the factor is 1.5, so grid point (8, 8) lands on pixel (12, 12), the middle.
    // Dividing by 16.0 keeps that fraction, and pen widths grow by the same factor.
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return pixmap;
}

// The right side mirrors the left about x = 8: 4 answers to 12, 3 to 13 and 4.5 to 11.5. A change
// on one side needs its twin on the other.
QPainterPath BellPath() {
    QPainterPath bell;
    bell.moveTo(8, 2);
    bell.cubicTo(4.5, 2, 4, 5, 4, 8);
    bell.lineTo(3, 11);
    bell.lineTo(13, 11);
    bell.lineTo(12, 8);
    bell.cubicTo(12, 5, 11.5, 2, 8, 2);
    bell.closeSubpath();
    return bell;
}

void PaintBell(QPainter& painter, const QColor& colour) {
    painter.setPen(QPen(colour.darker(160), 0.8));
    painter.setBrush(colour);
    painter.drawPath(BellPath());
    // The clapper spans y from 11.2 to 14, just below the bell's edge at 11.
    painter.drawEllipse(QPointF(8, 12.6), 1.4, 1.4);
}

}  // namespace

// The order matters: the band covers the top of the face, and the rim goes last so that neither
// fill hides it.
void PaintBackground(QPainter& painter, const QRect& area, int titleHeight) {
    QLinearGradient face(area.topLeft(), area.bottomLeft());
    face.setColorAt(0.0, kFaceTop);
    face.setColorAt(1.0, kFaceBottom);
    painter.fillRect(area, face);
    QLinearGradient band(area.topLeft(), QPoint(area.left(), area.top() + titleHeight));
    band.setColorAt(0.0, kRim.lighter(120));
    band.setColorAt(1.0, kRim.darker(130));
    painter.fillRect(QRect(area.left(), area.top(), area.width(), titleHeight), band);
    painter.setPen(QPen(kRim.darker(140), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the right
    // and bottom edges are drawn in by one to stay inside the area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

QPixmap AlarmArmedSign(int size) {
    return Picture(size, [](QPainter& painter) { PaintBell(painter, kBrass); });
}

QPixmap AlarmRingingSign(int size) {
    return Picture(size, [](QPainter& painter) {
        PaintBell(painter, kAlarmRed);
        painter.setPen(QPen(kAlarmRed.lighter(130), 1.1, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // arc runs from 110 to 250 degrees, the left side; the next runs from -70 to 70, the right
        // side.
        painter.drawArc(QRectF(0.5, 3, 4, 6), 110 * 16, 140 * 16);
        painter.drawArc(QRectF(11.5, 3, 4, 6), -70 * 16, 140 * 16);
    });
}

QPixmap MiniToggle(int size) {
    return Picture(size, [](QPainter& painter) {
        // The gradient's centre lies up and left of the dial's centre at (8, 8), which puts the
        // bright spot there.
        QRadialGradient dial(QPointF(7, 7), 8);
        dial.setColorAt(0.0, kLight);
        dial.setColorAt(1.0, kRim);
        painter.setPen(QPen(kBrass, 1.4));
        painter.setBrush(dial);
        painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        painter.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    });
}

QPixmap ExpandPicture(int size) {
    return Picture(size, [](QPainter& painter) {
        painter.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(8, 8), QPointF(12, 4)}));
        painter.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(8, 12.5), QPointF(12, 8.5)}));
    });
}

QPixmap StartPicture(int size) {
    return Picture(size, [](QPainter& painter) {
        painter.setPen(QPen(QColor(0, 90, 0), 0.8));
        painter.setBrush(QColor(40, 180, 60));
        painter.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13.5, 8), QPointF(4, 13.5)}));
    });
}

QPixmap StopPicture(int size) {
    return Picture(size, [](QPainter& painter) {
        painter.setPen(QPen(kAlarmRed.darker(170), 0.8));
        painter.setBrush(kAlarmRed);
        painter.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
    });
}

QPixmap OnTopPicture(int size) {
    return Picture(size, [](QPainter& painter) {
        painter.setPen(QPen(kLight, 1.2, Qt::SolidLine, Qt::RoundCap));
        // The needle comes first, so that the head, which reaches down to y = 9.5, covers its
        // upper end at 9.
        painter.drawLine(QPointF(8, 9), QPointF(8, 15));
        painter.setPen(QPen(kAlarmRed.darker(140), 0.8));
        painter.setBrush(kAlarmRed);
        painter.drawEllipse(QPointF(8, 5.5), 4, 4);
        painter.setBrush(kLight);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(6.8, 4.3), 1.2, 1.2);
    });
}

}  // namespace wendmark::watch_pictures
