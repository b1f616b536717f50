// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>

#include "core/platform/TextFile.h"

namespace wendmark {

// The end of a file, cut so that it begins at the start of a line.
struct FileTail {
    QByteArray bytes;
    qint64 fileSize = 0;
    bool wholeFile = false;  // the bytes reach back to the file's start
};

// Reads about the last `window` bytes of the file; the partial line at the
// front of the window is dropped unless the window holds the whole file.
[[nodiscard]] bool ReadFileTail(const QString& path, qint64 window, FileTail* tail,
                                FileError* error);
// The same cut on bytes already read: the last `windowBytes` of a file of
// `fileSize` bytes.
FileTail CutFileTail(QByteArray windowBytes, qint64 fileSize);

}  // namespace wendmark
