// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/ProgramFolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/platform/FileLookup.h"

namespace wendmark {
namespace {

QString WithoutTrailingSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return folder;
}

QString UserDataFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = base + QStringLiteral("/wendmark");
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder)) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

// The folder of "wendmark", which every caller runs. An installed windowed
// program lives apart from it, in libexec/wendmark/ (or lib/wendmark/) beside
// that bin/, and takes every place from it, never from its own.
QString PublicProgramFolder() {
    const QDir own(QCoreApplication::applicationDirPath());
    const QString parent = QFileInfo(own.absolutePath()).path();
    const QString parentName = QFileInfo(parent).fileName();
    if (own.dirName() == QLatin1String("wendmark") &&
        (parentName == QLatin1String("libexec") || parentName == QLatin1String("lib"))) {
        const QString bin = QDir::cleanPath(parent + QStringLiteral("/../bin"));
        if (QFileInfo(bin + QStringLiteral("/wendmark")).isExecutable()) {
            return bin;
        }
    }
    return own.absolutePath();
}

// An installed program has its executable in a bin/ folder beside
// share/wendmark/, as a package lays it out; found from the executable, so a
// package unpacked under another root works too. Empty for a portable one.
QString InstalledDataFolder() {
    const QDir executableFolder(PublicProgramFolder());
    if (executableFolder.dirName() != QLatin1String("bin")) {
        return {};
    }
    const QString share =
        QDir::cleanPath(executableFolder.absoluteFilePath(QStringLiteral("../share/wendmark")));
    return QFileInfo(share).isDir() ? share : QString();
}

}  // namespace

QString ProgramFilePath() {
    return PublicProgramFolder() + QStringLiteral("/wendmark");
}

QString WindowedProgramFilePath() {
    const QString folder = PublicProgramFolder();
    const QString installed =
        QDir::cleanPath(folder + QStringLiteral("/../libexec/wendmark/wendmark-gui"));
    if (QDir(folder).dirName() == QLatin1String("bin") && QFileInfo(installed).isExecutable()) {
        return installed;
    }
    return folder + QStringLiteral("/wendmark-gui");
}

QString DetectProgramFolder() {
    const QString home = qEnvironmentVariable("WENDMARK_HOME");
    if (!home.isEmpty()) {
        return WithoutTrailingSlash(QDir(home).absolutePath());
    }
    // An installed program keeps each user's files in the user's own data
    // folder, root's too, however writable its own folder is.
    if (!InstalledDataFolder().isEmpty()) {
        return UserDataFolder();
    }
    const QString executableFolder = PublicProgramFolder();
    if (::access(QFile::encodeName(executableFolder).constData(), W_OK) == 0) {
        return WithoutTrailingSlash(executableFolder);
    }
    return UserDataFolder();
}

QString PathInProgramFolder(const QString& path, const QString& programFolder) {
    return path.contains(QLatin1Char('/')) ? path : programFolder + QLatin1Char('/') + path;
}

QString FindResource(const QString& programFolder, const QString& name) {
    const QString local = FindFileIgnoringCase(programFolder + QLatin1Char('/') + name);
    if (!local.isEmpty()) {
        return local;
    }
    const QString shared = InstalledDataFolder();
    const QString installed =
        shared.isEmpty() ? QString() : FindFileIgnoringCase(shared + QLatin1Char('/') + name);
    return installed.isEmpty() ? programFolder + QLatin1Char('/') + name : installed;
}

}  // namespace wendmark
