#include "platform/RuntimeFolder.h"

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

// Only the last component gets mode 0700; parents of a folder named by
// WENDMARK_RUNTIME_DIR are made like any other folder.
void CreatePrivateFolder(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) == 0) {
        ::chmod(native.constData(), 0700);  // the umask may have taken owner bits
    }
}

}  // namespace

QString RuntimeFolderPath() {
    const QString given = qEnvironmentVariable("WENDMARK_RUNTIME_DIR");
    if (!given.isEmpty()) {
        return given;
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
