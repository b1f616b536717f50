// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogTail.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

#include "core/common/Messages.h"

namespace wendmark {

// Reads the end of a file from an offset worked out from its size and passes the bytes to
// CutFileTail, which compares their number with the file size to decide whether the first line
// must go; the tail is filled only on success.
bool ReadFileTail(const QString& path, qint64 window, FileTail* tail, FileError* error) {
    auto fail = [&](int message, const QString& reason = {}) {
        if (error) {
            *error = FileError{path, message, reason};
        }
        return false;
    };
    if (QFileInfo(path).isDir()) {
        return fail(kMsgFileIsFolder);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(kMsgFileCannotRead, file.errorString());
    }
    const qint64 size = file.size();
    const qint64 offset = size > window ? size - window : 0;
    if (!file.seek(offset)) {
        return fail(kMsgFileCannotRead, file.errorString());
    }
    QByteArray bytes = file.read(size - offset);
    // A file that shrank after its size was taken gives fewer bytes, which counts as a failure
    // too.
    if (file.error() != QFileDevice::NoError || bytes.size() != size - offset) {
        return fail(kMsgFileCannotRead, file.errorString());
    }
    *tail = CutFileTail(std::move(bytes), size);
    return true;
}

FileTail CutFileTail(QByteArray windowBytes, qint64 fileSize) {
    const bool wholeFile = windowBytes.size() >= fileSize;
    if (!wholeFile) {
        // Without a line end in the window no start of a line can be found, so nothing is kept.
        const qsizetype lineEnd = windowBytes.indexOf('\n');
        windowBytes = lineEnd < 0 ? QByteArray() : windowBytes.mid(lineEnd + 1);
    }
    return FileTail{windowBytes, fileSize, wholeFile};
}

}  // namespace wendmark
