// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QFile>
#include <QString>

// Makes `path` a file that exists but that no one, root included, can
// read: a link to /proc/self/mem, whose first page is never mapped, so
// every reader gets an input/output error.
inline bool MakeUnreadableFile(const QString& path) {
    QFile::remove(path);
    return QFile::link(QStringLiteral("/proc/self/mem"), path);
}
