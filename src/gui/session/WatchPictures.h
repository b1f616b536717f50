// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;

namespace wendmark {

// The watch's pictures, drawn for this program.
namespace watch_pictures {

// The watch's face: a pale gradient in a rim, with a dark band along the
// top for the title.
void PaintBackground(QPainter& painter, const QRect& area, int titleHeight);
// A bell: the alarm is armed.
QPixmap AlarmArmedSign(int size);
// A red bell with sound waves: the alarm time has been reached.
QPixmap AlarmRingingSign(int size);
// A small watch face: switches to and from the mini form.
QPixmap MiniToggle(int size);
// A pair of chevrons: switches between compact and full height.
QPixmap ExpandPicture(int size);
// A green triangle and a red square: start and stop the stopwatch.
QPixmap StartPicture(int size);
QPixmap StopPicture(int size);
// A pin: always on top.
QPixmap OnTopPicture(int size);

}  // namespace watch_pictures
}  // namespace wendmark
