// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/FileOwner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>

#include "core/common/Messages.h"

namespace wendmark {
namespace {

bool Fail(FileError* error, const QString& path, int message) {
    if (error) {
        *error = FileError{path, message, QString::fromLocal8Bit(std::strerror(errno))};
    }
    return false;
}

}  // namespace

bool TakeModeAndOwnerOf(const QString& path, const QString& model, FileError* error) {
    struct stat wanted {};
    if (::stat(QFile::encodeName(model).constData(), &wanted) != 0) {
        return Fail(error, model, kMsgFileCannotRead);
    }
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat now {};
    // A name that is not a plain file of its own (a second name of another
    // file, a device, a pipe) would pass the new bits on to what it names:
    // it goes, and a new file takes its place.
    if (fd >= 0 && (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_nlink != 1)) {
        ::close(fd);
        fd = -1;
        if (::unlink(native.constData()) != 0) {
            return Fail(error, path, kMsgFileCannotWrite);
        }
    }
    if (fd < 0) {
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 || ::fstat(fd, &now) != 0) {
            return Fail(error, path, kMsgFileCannotWrite);
        }
    }
    mode_t mode = wanted.st_mode & 0777;
    const bool own = now.st_uid == wanted.st_uid && now.st_gid == wanted.st_gid;
    if (!own && ::fchown(fd, wanted.st_uid, wanted.st_gid) != 0) {
        mode &= 0700;
    }
    const bool done = ::fchmod(fd, mode) == 0;
    ::close(fd);
    return done ? true : Fail(error, path, kMsgFileCannotWrite);
}

}  // namespace wendmark
