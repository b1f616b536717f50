// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RegistryProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

namespace wendmark {

// Turns requests and answers into single lines and back, and names the sockets they travel over.
// Percent-encoding each field leaves tab and newline free as separators: the fields keys and "A B"
// become keys, a tab, A%20B and a newline.
QByteArray EncodeRegistryLine(const QStringList& fields) {
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        line += fields[i].toUtf8().toPercentEncoding();
    }
    return line + '\n';
}

QStringList DecodeRegistryLine(const QByteArray& line) {
    QByteArray body = line;
    if (body.endsWith('\n')) {
        body.chop(1);
    }
    QStringList fields;
    // Splitting comes before decoding, so a tab written as %09 inside a title does not cut it; an
    // empty line gives one empty field.
    for (const QByteArray& field : body.split('\t')) {
        fields += QString::fromUtf8(QByteArray::fromPercentEncoding(field));
    }
    return fields;
}

QString RegistrySocketName(const QString& program, qint64 pid) {
    return QStringLiteral("%1-%2.sock").arg(program).arg(pid);
}

std::optional<qint64> RegistrySocketPid(const QString& fileName) {
    const QLatin1String suffix(".sock");
    // The last dash counts, as a program name may hold dashes: my-app-42.sock has 14 characters
    // and that dash at 6, so 14 - 6 - 1 - 5 = 2 characters are read, 42.
    const qsizetype dash = fileName.lastIndexOf(QLatin1Char('-'));
    if (dash < 0 || !fileName.endsWith(suffix)) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 pid =
        fileName.mid(dash + 1, fileName.size() - dash - 1 - suffix.size()).toLongLong(&ok);
    return ok && pid > 0 ? std::optional<qint64>(pid) : std::nullopt;
}

QStringList EncodeWindowList(const RegistryProcess& process) {
    return QStringList{QLatin1String(registry::kWindows), process.program,
                       QString::number(process.pid)} +
           process.titles;
}

std::optional<RegistryProcess> DecodeWindowList(const QStringList& fields) {
    if (fields.size() < 3 || fields[0] != QLatin1String(registry::kWindows)) {
        return std::nullopt;
    }
    bool ok = false;
    // The line has the program before the pid, the struct the reverse.
    RegistryProcess process{fields[2].toLongLong(&ok), fields[1], fields.mid(3)};
    return ok ? std::optional<RegistryProcess>(process) : std::nullopt;
}

std::optional<uid_t> PeerUid(qintptr socketDescriptor) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &length) != 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return credentials.uid;
}

bool PeerIsSameUser(qintptr socketDescriptor) {
    // An unknown uid is an empty optional, which equals no uid, so a failed lookup counts as
    // another user.
    return PeerUid(socketDescriptor) == ::geteuid();
}

}  // namespace wendmark
