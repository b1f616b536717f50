#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// The readers under test take files, so each input is written to one file
// of a folder private to this process.
inline QString FuzzFolder() {
    static const QString folder = [] {
        const QString path =
            QDir::tempPath() + QStringLiteral("/wendmark-fuzz-") + QString::number(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

inline QString WriteFuzzFile(const QString& name, const char* data, std::size_t size) {
    const QString path = FuzzFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(data, static_cast<qint64>(size));
    }
    return path;
}
