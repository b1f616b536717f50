// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// A turn inside this process: its time, and how far its resident memory
// rose above where it began (the kernel's high-water mark is reset first).
#include <malloc.h>

#include <QElapsedTimer>
#include <QFile>

#include "Rotation.h"

namespace wendmark {

inline double StatusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

template <typename Work>
Turn InProcessTurn(Work work) {
    // Memory freed by the turns before goes back to the system, and large
    // blocks always come from the system, so that each turn's rise shows.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly)) {
        reset.write("5");
    }
    reset.close();
    const double before = StatusMiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    const bool ok = work();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return Turn{ok ? ms : -1, StatusMiB("VmHWM") - before};
}

}  // namespace wendmark
