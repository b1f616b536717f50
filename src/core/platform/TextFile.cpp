#include "platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "platform/Cp1252.h"

namespace wendmark {
namespace {

bool Fail(FileError* error, const QString& path, const QString& what) {
    if (error) {
        *error = FileError{path, what};
    }
    return false;
}

QString SystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString FolderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

}  // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), begin);
        if (end < 0) {
            lines.append(text.mid(begin));
            break;
        }
        qsizetype lineEnd = end;
        if (lineEnd > begin && text.at(lineEnd - 1) == QLatin1Char('\r')) {
            --lineEnd;
        }
        lines.append(text.mid(begin, lineEnd - begin));
        begin = end + 1;
    }
    return lines;
}

QString JoinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, FileError* error) {
    QFileInfo info(path);
    if (info.isDir()) {
        return Fail(error, path, QStringLiteral("is a folder, not a file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, path, QStringLiteral("cannot be read: ") + file.errorString());
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Fail(error, path, QStringLiteral("cannot be read: ") + file.errorString());
    }
    return true;
}

bool ReadTextLines(const QString& path, QStringList* lines, FileError* error) {
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error)) {
        return false;
    }
    *lines = SplitLines(DecodeWindows1252(bytes));
    return true;
}

bool ReplaceFileDurably(const QString& path, const QByteArray& bytes, FileError* error,
                        const QString& scratchName) {
    if (QFileInfo(path).isDir()) {
        return Fail(error, path, QStringLiteral("is a folder, not a file"));
    }
    const QString folder = FolderOf(path);
    const QString scratch = folder + QLatin1Char('/') +
                            (scratchName.isEmpty() ? QLatin1Char('.') + QFileInfo(path).fileName() +
                                                         QStringLiteral(".tmp")
                                                   : scratchName);
    const QByteArray scratchPath = QFile::encodeName(scratch);
    const int fd = ::open(scratchPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(error, path,
                    QStringLiteral("cannot be written (") + scratch + QStringLiteral("): ") +
                        SystemReason());
    }
    // Keep the old file's permissions for the new one.
    QFileInfo old(path);
    if (old.exists()) {
        QFile::setPermissions(scratch, old.permissions());
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const QString reason = written ? QString() : SystemReason();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(scratchPath.constData());
        return Fail(error, path,
                    QStringLiteral("cannot be written: ") + (written ? SystemReason() : reason));
    }
    if (::rename(scratchPath.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = SystemReason();
        ::unlink(scratchPath.constData());
        return Fail(error, path, QStringLiteral("cannot be replaced: ") + why);
    }
    SyncFolder(folder);
    return true;
}

bool ReplaceTextLines(const QString& path, const QStringList& lines, FileError* error,
                      const QString& scratchName) {
    return ReplaceFileDurably(path, EncodeWindows1252(JoinLines(lines)), error, scratchName);
}

bool AppendFileBytes(const QString& path, const QByteArray& bytes, FileError* error) {
    if (QFileInfo(path).isDir()) {
        return Fail(error, path, QStringLiteral("is a folder, not a file"));
    }
    const QByteArray native = QFile::encodeName(path);
    const bool existed = QFileInfo::exists(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(error, path, QStringLiteral("cannot be opened for writing: ") + SystemReason());
    }
    const off_t oldLength = ::lseek(fd, 0, SEEK_END);
    if (WriteAll(fd, bytes) && ::fsync(fd) == 0) {
        ::close(fd);
        if (!existed) {
            SyncFolder(FolderOf(path));
        }
        return true;
    }
    const QString reason = SystemReason();
    if (oldLength >= 0 && ::ftruncate(fd, oldLength) == 0) {
        ::fsync(fd);
    }
    ::close(fd);
    return Fail(error, path, QStringLiteral("cannot be written: ") + reason);
}

bool AppendTextLines(const QString& path, const QStringList& lines, FileError* error) {
    return AppendFileBytes(path, EncodeWindows1252(JoinLines(lines)), error);
}

bool TruncateFile(const QString& path, qint64 length, FileError* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, path, QStringLiteral("cannot be opened for writing: ") + SystemReason());
    }
    const bool ok = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
    const QString reason = ok ? QString() : SystemReason();
    ::close(fd);
    return ok ? true : Fail(error, path, QStringLiteral("cannot be shortened: ") + reason);
}

bool CopyFileDurably(const QString& from, const QString& to, FileError* error) {
    QByteArray bytes;
    if (!ReadFileBytes(from, &bytes, error)) {
        return false;
    }
    return ReplaceFileDurably(to, bytes, error);
}

}  // namespace wendmark
