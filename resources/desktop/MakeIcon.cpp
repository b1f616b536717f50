// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Writes the program's icon as PNG files for the desktop's icon theme:
// wendmark-make-icon FOLDER SIZE... makes FOLDER/SIZExSIZE/apps/wendmark.png.

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "gui/common/Pictures.h"

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: wendmark-make-icon FOLDER SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (size <= 0 || !QDir().mkpath(apps) ||
            !wendmark::ProgramIconImage(size).save(apps + QStringLiteral("/wendmark.png"))) {
            std::fprintf(stderr, "wendmark-make-icon: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
