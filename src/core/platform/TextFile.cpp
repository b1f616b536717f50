// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"

namespace wendmark {
namespace {

bool Fail(FileError* error, const QString& path, int message, const QString& reason = {}) {
    if (error) {
        *error = FileError{path, message, reason};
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

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

// Where a symbolic link points, made absolute against the link's folder;
// empty when the path is no link.
QString LinkTarget(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return {};
    }
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target.data(),
                                      static_cast<size_t>(target.size()));
    if (length <= 0) {
        return {};
    }
    target.truncate(length);
    const QString text = QFile::decodeName(target);
    return text.startsWith(QLatin1Char('/')) ? text : FolderOf(path) + QLatin1Char('/') + text;
}

// The kernel follows no more links than this on one path.
constexpr int kLinkDepth = 40;

// A scratch file that is new: it can never be a link planted in its place
// nor a file that someone else holds open. A regular file of ours under the
// name is a leftover of an interrupted write and goes first.
struct Scratch {
    int fd = -1;
    QByteArray path;
};

Scratch CreateScratch(const QString& wanted) {
    QByteArray native = QFile::encodeName(wanted);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
        ::unlink(native.constData());
    }
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(native.constData(), kFlags, 0644);
    // Something that is not ours holds the name: write beside it instead.
    for (int attempt = 1; fd < 0 && errno == EEXIST && attempt <= 100; ++attempt) {
        native = QFile::encodeName(wanted) + '.' + QByteArray::number(::getpid()) + '.' +
                 QByteArray::number(attempt);
        fd = ::open(native.constData(), kFlags, 0644);
    }
    return Scratch{fd, native};
}

// The new file takes the old one's permission bits and, where we may give
// it, its owner.
void KeepModeOf(int fd, const QString& oldPath) {
    struct stat st {};
    if (::stat(QFile::encodeName(oldPath).constData(), &st) != 0) {
        return;
    }
    ::fchmod(fd, st.st_mode & 07777);
    if (::geteuid() == 0 && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        ::fchmod(fd, st.st_mode & 0777);
    }
}

}  // namespace

QString FileErrorText(const FileError& error, const MessageCatalogue& messages) {
    QString text = error.path + QLatin1Char(' ') + messages[error.message];
    if (!error.reason.isEmpty()) {
        text += QLatin1Char(' ') + error.reason;
    }
    return text;
}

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
    if (IsFolder(path)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, path, kMsgFileCannotRead, file.errorString());
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Fail(error, path, kMsgFileCannotRead, file.errorString());
    }
    return true;
}

bool ReadTextLines(const QString& path, QStringList* lines, FileError* error) {
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error)) {
        return false;
    }
    *lines = SplitLines(DecodeText(bytes));
    return true;
}

QString FollowLinks(const QString& path) {
    QString current = path;
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        const QString next = LinkTarget(current);
        if (next.isEmpty()) {
            break;
        }
        current = next;
    }
    return current;
}

bool LinksAreTrusted(const QString& path) {
    QString current = path;
    for (int depth = 0; depth < kLinkDepth; ++depth) {
        struct stat link {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return true;
        }
        struct stat folder {};
        if (::stat(QFile::encodeName(FolderOf(current)).constData(), &folder) != 0) {
            return false;
        }
        if (link.st_uid != ::geteuid() && link.st_uid != folder.st_uid) {
            return false;
        }
        current = LinkTarget(current);
    }
    return false;
}

bool ReplaceFileDurably(const QString& path, const QByteArray& bytes, FileError* error,
                        const QString& scratchName) {
    const QString target = FollowLinks(path);
    if (IsFolder(target)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    const QString folder = FolderOf(target);
    const Scratch scratch =
        CreateScratch(folder + QLatin1Char('/') +
                      (scratchName.isEmpty() ? QLatin1Char('.') + QFileInfo(target).fileName() +
                                                   QStringLiteral(".tmp")
                                             : scratchName));
    if (scratch.fd < 0) {
        return Fail(error, path, kMsgFileCannotWrite,
                    QFile::decodeName(scratch.path) + QStringLiteral(": ") + SystemReason());
    }
    KeepModeOf(scratch.fd, target);
    const bool written = WriteAll(scratch.fd, bytes) && ::fsync(scratch.fd) == 0;
    const QString reason = written ? QString() : SystemReason();
    const bool closed = ::close(scratch.fd) == 0;
    if (!written || !closed) {
        const QString why = written ? SystemReason() : reason;
        ::unlink(scratch.path.constData());
        return Fail(error, path, kMsgFileCannotWrite, why);
    }
    if (::rename(scratch.path.constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = SystemReason();
        ::unlink(scratch.path.constData());
        return Fail(error, path, kMsgFileCannotWrite, why);
    }
    SyncFolder(folder);
    return true;
}

bool ReplaceTextLines(const QString& path, const QStringList& lines, FileError* error,
                      const QString& scratchName) {
    return ReplaceFileDurably(path, EncodeText(JoinLines(lines)), error, scratchName);
}

bool AppendFileBytes(const QString& path, const QByteArray& bytes, FileError* error) {
    if (IsFolder(path)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    const QByteArray native = QFile::encodeName(path);
    const bool existed = QFileInfo::exists(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail(error, path, kMsgFileCannotWrite, SystemReason());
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
    return Fail(error, path, kMsgFileCannotWrite, reason);
}

bool AppendText(const QString& path, const QString& text, FileError* error,
                const QString& scratchName) {
    // Plain ASCII reads the same in either encoding, so only other text
    // needs to know what the file holds.
    if (IsAscii(text)) {
        return AppendFileBytes(path, text.toLatin1(), error);
    }
    QByteArray existing;
    if (QFileInfo::exists(path) && !ReadFileBytes(path, &existing, error)) {
        return false;
    }
    const bool utf8File = !IsAscii(existing) && IsValidUtf8(existing);
    if (utf8File) {
        return AppendFileBytes(path, text.toUtf8(), error);
    }
    if (FitsWindows1252(text)) {
        const QByteArray ansi = EncodeWindows1252(text);
        if (!IsValidUtf8(existing + ansi)) {
            return AppendFileBytes(path, ansi, error);
        }
    }
    if (IsAscii(existing)) {
        return AppendFileBytes(path, text.toUtf8(), error);
    }
    return ReplaceFileDurably(path, (DecodeWindows1252(existing) + text).toUtf8(), error,
                              scratchName);
}

bool AppendTextLines(const QString& path, const QStringList& lines, FileError* error) {
    return AppendText(path, JoinLines(lines), error);
}

bool TruncateFile(const QString& path, qint64 length, FileError* error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, path, kMsgFileCannotWrite, SystemReason());
    }
    const bool ok = ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::fsync(fd) == 0;
    const QString reason = ok ? QString() : SystemReason();
    ::close(fd);
    return ok ? true : Fail(error, path, kMsgFileCannotWrite, reason);
}

bool CopyFileDurably(const QString& from, const QString& to, FileError* error) {
    QByteArray bytes;
    if (!ReadFileBytes(from, &bytes, error)) {
        return false;
    }
    return ReplaceFileDurably(to, bytes, error);
}

}  // namespace wendmark
