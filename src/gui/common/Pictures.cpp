// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/common/Pictures.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "gui/common/Style.h"

namespace wendmark {
namespace {

// Draws the program's pictures in code with QPainter. The small Paint functions each add one motif
// to a painter they are given, and the picture functions make an image, set up its painter and
// call them from back to front, since later strokes cover earlier ones. The painters keep the pen
// and brush of the last motif, so a motif sets its own before it draws. The program icon goes
// through an icon engine that draws a size on demand and keeps it.
const QColor kNight(0, 24, 72);
const QColor kDusk(0, 96, 160);
const QColor kClockFace(255, 255, 192);
const QColor kBandA(255, 176, 48);
const QColor kBandB(96, 160, 255);
const QColor kGold(232, 184, 40);
const QColor kDarkGold(160, 112, 0);

// A new QImage holds undefined pixels, so the fill is needed: whatever the caller leaves unpainted
// must stay transparent.
QImage BlankImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A picture that covers all of its rectangle: with no alpha channel it is
// copied onto the window, not blended into it, each time it is painted.
QImage OpaqueImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Y grows downwards, so the cosine is negated: 0 turns gives the point straight above the centre,
// 0.25 the one to its right, 0.5 the one below.
QPointF OnCircle(QPointF centre, double radius, double turns) {
    // Turns clockwise from twelve o'clock.
    const double angle = turns * 2.0 * std::numbers::pi;
    return centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle));
}

// A 24-hour dial: band A by day in amber, band B by night in blue.
void PaintClock(QPainter& painter, QPointF centre, double radius) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // The rim is 16% of the radius but at least 2 pixels wide: in a 16-pixel icon the radius is
    // 5.76, and 0.92 pixels would hardly show.
    const double ring = std::max(2.0, radius * 0.16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kClockFace);
    painter.drawEllipse(box);
    // A pen straddles its path, so the arcs run half a ring inside the face and their outer edge
    // meets the edge of the face.
    const QRectF rim = box.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    // Qt counts arcs anticlockwise from three o'clock in 1/16 degrees; band
    // A runs from 08:00 to 18:00 on a 24-hour dial.
    auto arc = [&painter, &rim, ring](const QColor& colour, double fromHour, double toHour) {
        painter.setPen(QPen(colour, ring, Qt::SolidLine, Qt::FlatCap));
        const int start = qRound((90.0 - fromHour * 15.0) * 16.0);
        const int span = qRound(-(toHour - fromHour) * 15.0 * 16.0);
        painter.drawArc(rim, start, span);
    };
    // Hour 32 is 08:00 the next day, which keeps the span positive across midnight. Band B starts
    // at 90 - 270 = -180 degrees and runs 14 * 15 = 210 degrees clockwise; band A starts at -30
    // and runs 150. Together they make 360, so the rim closes without a gap.
    arc(kBandB, 18.0, 32.0);
    arc(kBandA, 8.0, 18.0);
    painter.setPen(QPen(colours::kDarkBlue, std::max(1.0, radius * 0.04)));
    for (int hour = 0; hour < 12; ++hour) {
        // The marks at the four quarters are twice as long as the rest. With a radius of 52 the
        // ring takes 8.32 pixels, so a long mark runs from 35.36 to 42.68, ending a pixel short of
        // the ring.
        const double inner = radius - ring - radius * (hour % 3 == 0 ? 0.16 : 0.08);
        painter.drawLine(OnCircle(centre, inner, hour / 12.0),
                         OnCircle(centre, radius - ring - 1, hour / 12.0));
    }
    painter.setPen(
        QPen(colours::kDarkBlue, std::max(1.5, radius * 0.08), Qt::SolidLine, Qt::RoundCap));
    // The hands stand at half past five: the short one at 5.5 / 12 of a turn, which is 165
    // degrees, and the long one at half a turn, straight down.
    painter.drawLine(centre, OnCircle(centre, radius * 0.45, 5.5 / 12.0));
    painter.setPen(
        QPen(colours::kDarkRed, std::max(1.0, radius * 0.05), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, OnCircle(centre, radius * 0.68, 0.5));
    painter.setBrush(colours::kDarkRed);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, radius * 0.07, radius * 0.07);
}

void PaintCoin(QPainter& painter, QPointF centre, double width, double height) {
    // The light comes from the upper left: the gradient's centre is moved a fifth of the width and
    // height that way, and beyond its radius the plain gold goes on.
    QRadialGradient shine(centre - QPointF(width * 0.2, height * 0.2), width * 0.7);
    shine.setColorAt(0.0, QColor(255, 236, 150));
    shine.setColorAt(1.0, kGold);
    painter.setBrush(shine);
    painter.setPen(QPen(kDarkGold, std::max(1.0, width * 0.05)));
    painter.drawEllipse(centre, width / 2, height / 2);
    // Without a brush the inner ring is an outline, so the shine under it stays. Its radii follow
    // width and height separately, which keeps it in proportion on a flattened coin.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, width * 0.33, height * 0.33);
}

void PaintSky(QPainter& painter, QSize size) {
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, kNight);
    sky.setColorAt(0.75, kDusk);
    sky.setColorAt(1.0, QColor(64, 144, 176));
    painter.fillRect(QRect(QPoint(0, 0), size), sky);
    // The stars have fixed pixel positions and don't scale with the size; those outside a smaller
    // picture are clipped.
    static constexpr std::array<QPoint, 14> kStars = {{{18, 14},
                                                       {52, 30},
                                                       {96, 10},
                                                       {131, 38},
                                                       {170, 16},
                                                       {204, 34},
                                                       {272, 12},
                                                       {300, 40},
                                                       {338, 20},
                                                       {355, 58},
                                                       {116, 62},
                                                       {188, 70},
                                                       {318, 84},
                                                       {24, 56}}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 224, 200));
    for (const QPoint& star : kStars) {
        painter.drawEllipse(QPointF(star), 1.0, 1.0);
    }
}

// The cheap band is the night: the moon sits where the hot spot is.
void PaintMoon(QPainter& painter, QPointF centre, double radius) {
    QPainterPath moon;
    moon.addEllipse(centre, radius, radius);
    QPainterPath shadow;
    // The crescent is the disc less an equal disc moved right and up. For a radius of 9 the shift
    // is 4.95 and 2.25 pixels, which leaves the lower left edge lit.
    shadow.addEllipse(centre + QPointF(radius * 0.55, -radius * 0.25), radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 248, 200));
    painter.drawPath(moon.subtracted(shadow));
}

void PaintWires(QPainter& painter, QSize size) {
    const int ground = size.height() - 34;
    QPainterPath hills(QPointF(0, ground + 8));
    // The ridge is one curve from left to right; the two lines after it take the shape down to the
    // bottom corners, so that the fill covers the ground below.
    hills.cubicTo(90, ground - 10, 200, ground + 16, size.width(), ground - 4);
    hills.lineTo(size.width(), size.height());
    hills.lineTo(0, size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 48, 64));
    painter.drawPath(hills);

    static constexpr std::array<int, 4> kPoles = {{22, 128, 254, 346}};
    const int top = ground - 70;
    painter.setPen(QPen(QColor(16, 24, 40), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Four poles give three spans; comparing i + 1 keeps the last index inside the array.
    for (std::size_t i = 0; i + 1 < kPoles.size(); ++i) {
        for (int wire = 0; wire < 2; ++wire) {
            const double y = top + 6 + wire * 6;
            QPainterPath path(QPointF(kPoles[i], y));
            // The curve reaches halfway to its control point, so a wire sags 8 pixels in mid-span,
            // not 16. Its ends lie at the heights of the two cross-arms drawn below, top + 6 and
            // top + 12, which must change with them.
            path.quadTo((kPoles[i] + kPoles[i + 1]) / 2.0, y + 16, kPoles[i + 1], y);
            painter.drawPath(path);
        }
    }
    // The poles come after the wires and so cover the ends where they meet.
    for (int x : kPoles) {
        painter.setPen(QPen(QColor(24, 20, 16), 3));
        painter.drawLine(QPointF(x, top), QPointF(x, ground + 12));
        painter.setPen(QPen(QColor(24, 20, 16), 2));
        painter.drawLine(QPointF(x - 8, top + 6), QPointF(x + 8, top + 6));
        painter.drawLine(QPointF(x - 8, top + 12), QPointF(x + 8, top + 12));
    }
}

// A pale card behind the log file's heading and path.
void PaintCard(QPainter& painter, QRectF card) {
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(card, 6, 6);
}

}  // namespace

QImage BackgroundPicture(QSize size) {
    QImage image = OpaqueImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The order is the depth: the sky fills everything, and the moon, wires, clock, card and coins
    // go over it. Their places are fixed in pixels, so they fit one layout of the window and don't
    // follow the size.
    PaintSky(painter, size);
    PaintMoon(painter, QPointF(241, 56), 9);
    PaintWires(painter, size);
    PaintClock(painter, QPointF(72, 112), 52);
    PaintCard(painter, QRectF(140, 106, 107, 124));
    // A pile built from the bottom: the centres rise from 206 to 178 in steps of 7, half a coin's
    // height, so each coin covers the upper half of the one below.
    for (int i = 0; i < 5; ++i) {
        PaintCoin(painter, QPointF(302, 206 - i * 7), 40, 14);
    }
    PaintCoin(painter, QPointF(326, 150), 26, 26);
    return image;
}

QImage LogoPicture(QSize size, const QString& name) {
    QImage image = OpaqueImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, size.width(), 0);
    back.setColorAt(0.0, kNight);
    back.setColorAt(1.0, kDusk);
    painter.fillRect(image.rect(), back);
    // The clock sits in a square at the left whose side is the picture's height; the name is
    // centred in what remains, less 4 pixels. At a height of 50 the radius is 18 and the text
    // starts at x = 50.
    const double radius = size.height() * 0.36;
    PaintClock(painter, QPointF(size.height() / 2.0, size.height() / 2.0), radius);
    painter.setFont(PointFont(12, true));
    painter.setPen(Qt::white);
    const QRect text(size.height(), 0, size.width() - size.height() - 4, size.height());
    painter.drawText(text, Qt::AlignCenter, name);
    painter.setPen(QPen(kGold, 1));
    // The half pixel puts the antialiased line on the middle of a pixel row; on a whole number it
    // would blur over two rows.
    painter.drawLine(QPointF(size.height() + 6, size.height() - 5.5),
                     QPointF(size.width() - 8, size.height() - 5.5));
    return image;
}

QImage TitlePicture(QSize size) {
    QImage image = OpaqueImage(size);
    QPainter painter(&image);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0.0, colours::kDarkRed);
    band.setColorAt(0.5, QColor(192, 32, 32));
    band.setColorAt(1.0, colours::kDarkRed);
    painter.fillRect(image.rect(), band);
    // A pale line above and a dark one below, both half transparent, make the strip look raised.
    painter.setPen(QColor(255, 255, 255, 90));
    painter.drawLine(0, 0, size.width(), 0);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
    return image;
}

// Measures are shares of the side, taken as a double so that small icons lose nothing to integer
// division. The image starts transparent because the corners outside the rounded square must show
// the desktop. The coin comes last and overlaps the clock's lower right.
QImage ProgramIconImage(int size) {
    QImage image = BlankImage(QSize(size, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QLinearGradient back(0, 0, 0, s);
    back.setColorAt(0.0, kNight);
    back.setColorAt(1.0, kDusk);
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
    PaintClock(painter, QPointF(s * 0.44, s * 0.44), s * 0.36);
    PaintCoin(painter, QPointF(s * 0.74, s * 0.74), s * 0.36, s * 0.36);
    return image;
}

namespace {

// Draws the icon at each size when it is first asked for: a start that no
// desktop asks for an icon (no window manager, the offscreen platform) draws
// none, and the others draw only the sizes they show.
class ProgramIconEngine final : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // Icons are square, so the shorter side decides: a request for 32 by 24 gives 24 by 24. The
    // pixmap cache relies on this for its key.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = actualSize(size, mode, state).width();
        // An empty or negative size gets a null pixmap and leaves no entry in the cache.
        if (side <= 0) {
            return {};
        }
        // The side alone is the key, since mode and state don't change the picture: a disabled
        // icon looks like a normal one.
        auto drawn = drawn_.find(side);
        if (drawn == drawn_.end()) {
            drawn = drawn_.emplace(side, QPixmap::fromImage(ProgramIconImage(side))).first;
        }
        return drawn->second;
    }

    // These are the sizes offered to whoever asks; listing them draws nothing, and another size
    // can still be requested.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    // The copy takes the sizes drawn so far with it; QPixmap shares its data, so no picture is
    // drawn again.
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

  private:
    std::map<int, QPixmap> drawn_;
};

}  // namespace

// QIcon owns the engine and deletes it. Copies of one icon share its cache, while another call
// here starts with an empty one.
QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

}  // namespace wendmark
