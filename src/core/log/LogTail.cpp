#include "log/LogTail.h"

#include <QFile>
#include <QFileInfo>

namespace wendmark {

bool ReadFileTail(const QString& path, qint64 window, FileTail* tail, FileError* error) {
    auto fail = [&](const QString& what) {
        if (error) {
            *error = FileError{path, what};
        }
        return false;
    };
    if (QFileInfo(path).isDir()) {
        return fail(QStringLiteral("is a folder, not a file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot be read: ") + file.errorString());
    }
    const qint64 size = file.size();
    const qint64 offset = size > window ? size - window : 0;
    if (!file.seek(offset)) {
        return fail(QStringLiteral("cannot be read: ") + file.errorString());
    }
    QByteArray bytes = file.read(size - offset);
    if (file.error() != QFileDevice::NoError || bytes.size() != size - offset) {
        return fail(QStringLiteral("cannot be read: ") + file.errorString());
    }
    if (offset > 0) {
        const qsizetype lineEnd = bytes.indexOf('\n');
        bytes = lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1);
    }
    *tail = FileTail{bytes, size, offset == 0};
    return true;
}

}  // namespace wendmark
