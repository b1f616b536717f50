// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RuntimeFolder.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

}  // namespace wendmark
