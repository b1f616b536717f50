// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace wendmark {

// Opens the folder and polls for an exclusive flock until it is had or time runs out; a failed
// open skips the wait and leaves held_ false.
FolderLock::FolderLock(const QString& folder, int timeoutMs)
    : FolderLock(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                 timeoutMs) {}

FolderLock::FolderLock(int fd, int timeoutMs) : fd_(fd) {
    if (fd_ >= 0) {
        Wait(timeoutMs);
    }
}

void FolderLock::Wait(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The lock is tried before the deadline is checked, so a timeout of 0 still gets one attempt;
    // a negative one never expires.
    while (!(held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // lets go of the lock
    }
}

}  // namespace wendmark
