// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The yardstick of a quiet run: a bare QCoreApplication program that does
// what every quiet run must, and no more. It listens on a local socket in
// the runtime folder, as the instance check needs, and appends and syncs
// one line to the file named by its argument.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include <cstring>

#include "BareAppend.h"

namespace {

// A socket listening at the path, for its owner only; -1 when it cannot be.
int Listen(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ::unlink(path.constData());
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(fd, 64) != 0) {
        return -1;
    }
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QByteArray socket =
        QFile::encodeName(qEnvironmentVariable("WENDMARK_RUNTIME_DIR") +
                          QStringLiteral("/bare-%1.sock").arg(QCoreApplication::applicationPid()));
    const int fd = Listen(socket);
    if (fd < 0) {
        return 1;
    }
    const bool appended = AppendLogInLine(argv[1]);
    ::close(fd);
    ::unlink(socket.constData());
    return appended ? 0 : 1;
}
