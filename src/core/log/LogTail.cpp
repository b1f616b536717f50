#include "log/LogTail.h"

#include <QFile>
#include <QFileInfo>

#include "common/Messages.h"

namespace wendmark {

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
    if (file.error() != QFileDevice::NoError || bytes.size() != size - offset) {
        return fail(kMsgFileCannotRead, file.errorString());
    }
    if (offset > 0) {
        const qsizetype lineEnd = bytes.indexOf('\n');
        bytes = lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1);
    }
    *tail = FileTail{bytes, size, offset == 0};
    return true;
}

}  // namespace wendmark
