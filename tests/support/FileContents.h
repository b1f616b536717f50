// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/platform/TextFile.h"

namespace wendmark::testing {

// What a file holds now, as the program reads it; a file that is not there
// holds nothing.
inline QStringList FileLines(const QString& path) {
    QStringList lines;
    static_cast<void>(ReadTextLines(path, &lines));
    return lines;
}
inline QByteArray FileBytes(const QString& path) {
    QByteArray bytes;
    static_cast<void>(ReadFileBytes(path, &bytes));
    return bytes;
}

}  // namespace wendmark::testing
