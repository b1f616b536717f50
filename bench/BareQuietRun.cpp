// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The yardstick of a quiet run: a bare QCoreApplication program that does
// what every quiet run must, and no more. It listens on a local socket in
// the runtime folder, as the instance check needs, and appends and syncs
// one line to the file named by its argument.
#include "BareAppend.h"

#include <QCoreApplication>
#include <QLocalServer>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString socket = qEnvironmentVariable("WENDMARK_RUNTIME_DIR") +
                           QStringLiteral("/bare-%1.sock").arg(QCoreApplication::applicationPid());
    QLocalServer::removeServer(socket);
    if (!server.listen(socket)) {
        return 1;
    }
    return AppendLogInLine(argv[1]) ? 0 : 1;
}
