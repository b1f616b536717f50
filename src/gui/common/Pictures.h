// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace wendmark {

// The program's pictures, drawn rather than stored, so they stay sharp at
// any size and need no files beside the program.

// The main window's upper part: a night sky over telephone wires, a clock
// with the two charge bands round its rim, and the moon where the hot spot
// lies.
QImage BackgroundPicture(QSize size);
// The program's name beside its clock.
QImage LogoPicture(QSize size, const QString& name);
// The strip across the top of the dialogue panel, under its title.
QImage TitlePicture(QSize size);
// A clock face with a coin: the program keeps time and counts the cost.
QImage ProgramIconImage(int size);
QIcon ProgramIcon();

}  // namespace wendmark
