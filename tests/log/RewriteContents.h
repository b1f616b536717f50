// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QStringList>

namespace wendmark::testing {

// Two large logs that differ in every session line, so that any mixture of
// the two is told apart from either.
inline QStringList LargeLog(char variant) {
    QStringList lines = {QStringLiteral("Wendmark -  large log"), QString()};
    for (int i = 0; i < 30000; ++i) {
        lines.append(QStringLiteral("Logged in at 10:00:00 on Monday, 14 December 2026 %1 %2")
                         .arg(QLatin1Char(variant))
                         .arg(i));
    }
    return lines;
}

}  // namespace wendmark::testing
