#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/FileLookup.h"

#ifndef WENDMARK_DATA_DIR
#define WENDMARK_DATA_DIR "/usr/share/wendmark"
#endif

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

}  // namespace

QString ProgramFilePath() {
    return QCoreApplication::applicationFilePath();
}

QString ProgramFileName() {
    return QFileInfo(ProgramFilePath()).fileName();
}

QString DetectProgramFolder() {
    const QString home = qEnvironmentVariable("WENDMARK_HOME");
    if (!home.isEmpty()) {
        return WithoutTrailingSlash(QDir(home).absolutePath());
    }
    const QString executableFolder = QCoreApplication::applicationDirPath();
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
    const QString installed =
        FindFileIgnoringCase(QStringLiteral(WENDMARK_DATA_DIR) + QLatin1Char('/') + name);
    return installed.isEmpty() ? programFolder + QLatin1Char('/') + name : installed;
}

}  // namespace wendmark
