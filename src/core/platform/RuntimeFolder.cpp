// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RuntimeFolder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

const char* Describe(RuntimeFolderProblem problem) {
    switch (problem) {
        case RuntimeFolderProblem::Missing:
            return "cannot be created";
        case RuntimeFolderProblem::NotADirectory:
            return "is not a directory";
        case RuntimeFolderProblem::OtherOwner:
            return "is owned by another user";
        case RuntimeFolderProblem::OpenToOthers:
            return "is writable by group or others";
        case RuntimeFolderProblem::None:
            break;
    }
    return "is usable";
}

// Every folder made on the way gets mode 0700, whatever the umask: a
// parent that others could write would let them swap the runtime folder.
bool MakePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0) {
        return errno == EEXIST;
    }
    ::chmod(native.constData(), 0700);  // the umask may have taken owner bits
    return true;
}

void CreatePrivateFolder(const QString& path) {
    const QString parent = QFileInfo(path).path();
    if (parent != path && !QFileInfo::exists(parent)) {
        CreatePrivateFolder(parent);
    }
    MakePrivateFolder(path);
}

}  // namespace

QString RuntimeFolderPath() {
    const QString given = qEnvironmentVariable("WENDMARK_RUNTIME_DIR");
    if (!given.isEmpty()) {
        // The local server refuses a relative socket path ("Name error"),
        // which would switch the registry off.
        return QDir::cleanPath(QDir(given).absolutePath());
    }
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) {
        return xdg + QStringLiteral("/wendmark");
    }
    return QStringLiteral("/tmp/wendmark-%1").arg(::getuid());
}

RuntimeFolderProblem CheckRuntimeFolder(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return RuntimeFolderProblem::Missing;
    }
    if (!S_ISDIR(status.st_mode)) {
        return RuntimeFolderProblem::NotADirectory;
    }
    if (status.st_uid != ::geteuid()) {
        return RuntimeFolderProblem::OtherOwner;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return RuntimeFolderProblem::OpenToOthers;
    }
    return RuntimeFolderProblem::None;
}

QString OpenRuntimeFolder() {
    const QString path = RuntimeFolderPath();
    if (CheckRuntimeFolder(path) == RuntimeFolderProblem::Missing) {
        CreatePrivateFolder(path);
    }
    const RuntimeFolderProblem problem = CheckRuntimeFolder(path);
    if (problem != RuntimeFolderProblem::None) {
        qWarning("wendmark: runtime folder %s %s; other instances cannot be reached",
                 qUtf8Printable(path), Describe(problem));
        return {};
    }
    return path;
}

namespace {

QString NotePath(const QString& name) {
    const QString path = RuntimeFolderPath();
    if (CheckRuntimeFolder(path) != RuntimeFolderProblem::None) {
        return {};
    }
    return path + QLatin1Char('/') + name;
}

// Written in place, with no scratch file that a writer killed half-way
// would leave behind: a reader takes a note cut short, or the tail of a
// longer one that another writer left after this one, as no note, and the
// next writer replaces it whole. No flush, as a note lost to a power cut
// costs only the hint it held.
bool ReplaceNote(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const int fd =
        ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(target.constData());
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        ::unlink(target.constData());
    }
    return written;
}

}  // namespace

bool WriteRuntimeNote(const QString& name, const QByteArray& bytes) {
    if (OpenRuntimeFolder().isEmpty()) {
        return false;
    }
    const QString path = NotePath(name);
    return !path.isEmpty() && ReplaceNote(path, bytes);
}

QByteArray ReadRuntimeNote(const QString& name) {
    const QString path = NotePath(name);
    QByteArray bytes;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !ReadFileBytes(path, &bytes) ||
        !bytes.endsWith('\n')) {
        return {};
    }
    return bytes;
}

void RemoveRuntimeNote(const QString& name) {
    const QString path = NotePath(name);
    if (!path.isEmpty()) {
        QFile::remove(path);
    }
}

std::unique_ptr<FolderLock> LockRuntimeFolder(int timeoutMs) {
    const QString folder = OpenRuntimeFolder();
    return folder.isEmpty() ? std::make_unique<FolderLock>(-1, timeoutMs)
                            : std::make_unique<FolderLock>(folder, timeoutMs);
}

namespace {

bool IsAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ".XXXXXX": the folder an older version made its socket in first.
bool IsSocketFolderName(std::string_view name) {
    return name.size() == 7 && name[0] == '.' &&
           std::all_of(name.begin() + 1, name.end(), IsAlphanumeric);
}

// "<note>.new-<pid>": the scratch file an older version wrote a note through.
bool IsNoteScratchName(std::string_view name) {
    const size_t mark = name.rfind(".new-");
    const std::string_view pid =
        mark == std::string_view::npos || mark == 0 ? std::string_view() : name.substr(mark + 5);
    return !pid.empty() &&
           std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Never what a symlink points to, never another user's, never one that a
// live writer may have made a moment ago.
void RemoveIfLeftover(int folderFd, const char* name, time_t now) {
    constexpr time_t kLeftoverAgeSeconds = 60;
    const bool socketFolder = IsSocketFolderName(name);
    if (!socketFolder && !IsNoteScratchName(name)) {
        return;
    }
    struct stat status {};
    if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        status.st_uid != ::geteuid() || now - status.st_mtime <= kLeftoverAgeSeconds) {
        return;
    }
    if (socketFolder && S_ISDIR(status.st_mode)) {
        // Fails, as it should, on a folder that still holds a socket.
        ::unlinkat(folderFd, name, AT_REMOVEDIR);
    } else if (!socketFolder && S_ISREG(status.st_mode)) {
        ::unlinkat(folderFd, name, 0);
    }
}

}  // namespace

void RemoveRuntimeLeftovers(const QString& folder) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        RemoveIfLeftover(::dirfd(dir), entry->d_name, now);
    }
    ::closedir(dir);
}

}  // namespace wendmark
