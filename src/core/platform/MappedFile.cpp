// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/MappedFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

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

// The mappings that are open, for the handler of SIGBUS to look up without
// a lock: a range is taken by writing its begin last, given back by
// clearing its begin first.
struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<std::atomic<bool>*> cutShort{nullptr};
};
constexpr int kGuardedRanges = 256;
GuardedRange guardedRanges[kGuardedRanges];
std::mutex guardedRangesTaken;
std::uintptr_t pageSize = 4096;
struct sigaction previousHandler {};

// A bus error that no mapping of ours explains: what would have happened
// without us.
void PassOn(int signal, siginfo_t* info, void* context) {
    if ((previousHandler.sa_flags & SA_SIGINFO) != 0 && previousHandler.sa_sigaction != nullptr) {
        previousHandler.sa_sigaction(signal, info, context);
        return;
    }
    if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
        previousHandler.sa_handler(signal);
        return;
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &standard, nullptr);
    // Held back until the handler returns, then ends the process.
    ::raise(SIGBUS);
}

// A read of a page that the file lost since it was mapped: the rest of the
// mapping becomes zero pages, so that the read goes on, and the file is
// marked as cut short.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedRange& range : guardedRanges) {
        const std::uintptr_t begin = range.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = range.end.load(std::memory_order_acquire);
        if (info->si_code <= 0 || begin == 0 || at < begin || at >= end) {
            continue;
        }
        const std::uintptr_t page = at & ~(pageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            range.cutShort.load(std::memory_order_acquire)->store(true, std::memory_order_release);
            return;
        }
    }
    PassOn(signal, info, context);
}

void InstallBusErrorHandler() {
    pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    struct sigaction handler {};
    handler.sa_sigaction = OnBusError;
    handler.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGBUS, &handler, &previousHandler);
}

// False when every range is taken: the file is then read, not mapped.
bool Guard(const void* mapping, qsizetype size, std::atomic<bool>* cutShort) {
    static std::once_flag installed;
    std::call_once(installed, InstallBusErrorHandler);
    const std::lock_guard<std::mutex> lock(guardedRangesTaken);
    for (GuardedRange& range : guardedRanges) {
        if (range.begin.load(std::memory_order_relaxed) == 0) {
            const auto begin = reinterpret_cast<std::uintptr_t>(mapping);
            range.cutShort.store(cutShort, std::memory_order_relaxed);
            range.end.store(begin + (std::uintptr_t(size) + pageSize - 1) / pageSize * pageSize,
                            std::memory_order_relaxed);
            range.begin.store(begin, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void Unguard(const void* mapping) {
    const std::lock_guard<std::mutex> lock(guardedRangesTaken);
    for (GuardedRange& range : guardedRanges) {
        if (range.begin.load(std::memory_order_relaxed) ==
            reinterpret_cast<std::uintptr_t>(mapping)) {
            range.begin.store(0, std::memory_order_release);
            range.end.store(0, std::memory_order_release);
            return;
        }
    }
}

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::Open(const QString& path, FileError* error) {
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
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
        if (mapping != MAP_FAILED && !Guard(mapping, status.st_size, &mapped->cutShort_)) {
            ::munmap(mapping, size_t(status.st_size));
        } else if (mapping != MAP_FAILED) {
            // Read front to back by every reader.
            ::madvise(mapping, size_t(status.st_size), MADV_SEQUENTIAL);
            mapped->mapping_ = mapping;
            mapped->data_ = static_cast<const char*>(mapping);
            mapped->size_ = qsizetype(status.st_size);
            // Kept to see the file's length later: a cut within the last
            // page takes no page away and raises no bus error.
            mapped->descriptor_ = std::exchange(file.fd, -1);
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
        Unguard(mapping_);
        ::munmap(mapping_, size_t(size_));
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool MappedFile::CutShort() const {
    if (cutShort_.load(std::memory_order_acquire)) {
        return true;
    }
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || status.st_size >= size_) {
        return false;
    }
    // Once cut, the bytes read are not the file's even if it grows again.
    cutShort_.store(true, std::memory_order_release);
    return true;
}

}  // namespace wendmark
