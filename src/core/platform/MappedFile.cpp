// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>

#include "core/common/Messages.h"

namespace wendmark {
namespace {

std::shared_ptr<const MappedFile> Fail(FileError* error, const QString& path, int message,
                                       int code = 0) {
    if (error != nullptr) {
        *error = FileError{path, message,
                           code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : QString()};
    }
    return nullptr;
}

// Closes the descriptor on every way out.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::Open(const QString& path, FileError* error) {
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) {
        return Fail(error, path, errno == EISDIR ? kMsgFileIsFolder : kMsgFileCannotRead, errno);
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        return Fail(error, path, kMsgFileCannotRead, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return Fail(error, path, kMsgFileIsFolder);
    }
    std::shared_ptr<MappedFile> mapped(new MappedFile);
    if (S_ISREG(status.st_mode) && status.st_size > 0) {
        void* mapping = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (mapping != MAP_FAILED) {
            // Read front to back by every reader.
            ::madvise(mapping, size_t(status.st_size), MADV_SEQUENTIAL);
            mapped->mapping_ = mapping;
            mapped->data_ = static_cast<const char*>(mapping);
            mapped->size_ = qsizetype(status.st_size);
            return mapped;
        }
    }
    QFile stream;
    if (!stream.open(file.fd, QIODevice::ReadOnly)) {
        return Fail(error, path, kMsgFileCannotRead, errno);
    }
    mapped->read_ = stream.readAll();
    if (stream.error() != QFileDevice::NoError) {
        if (error != nullptr) {
            *error = FileError{path, kMsgFileCannotRead, stream.errorString()};
        }
        return nullptr;
    }
    mapped->data_ = mapped->read_.constData();
    mapped->size_ = mapped->read_.size();
    return mapped;
}

MappedFile::~MappedFile() {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, size_t(size_));
    }
}

}  // namespace wendmark
