// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "core/platform/RegistryServer.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"

namespace {

// The registry's folder that a peer looks into while a server of this
// program starts; empty while nobody looks.
QString watchedFolder;
// The sockets in it that refused a connection at that moment.
QStringList refused;

bool RefusesConnections(const QString& path) {
    const int fd = ConnectedSocket(path);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ECONNREFUSED;
}

}  // namespace

// The last moment before a server listens, taken by a peer that connects to
// every registry socket it finds then, as a peer on a loaded machine may.
extern "C" int listen(int fd, int backlog) {
    if (!watchedFolder.isEmpty()) {
        const QDir folder(watchedFolder);
        for (const QString& name : folder.entryList({QStringLiteral("*.sock")},
                                                    QDir::System | QDir::Files | QDir::Hidden)) {
            if (RefusesConnections(folder.filePath(name))) {
                refused += name;
            }
        }
    }
    using Listen = int (*)(int, int);
    static const auto next = reinterpret_cast<Listen>(::dlsym(RTLD_NEXT, "listen"));
    return next(fd, backlog);
}

namespace wendmark {
namespace {

class RegistryStartTest : public ::testing::Test {
  protected:
    void TearDown() override {
        watchedFolder.clear();
        refused.clear();
    }

    TempFolder runtime;
    ScopedEnvironment environment{"WENDMARK_RUNTIME_DIR", runtime.path()};
};

// A peer removes a socket that refuses it as the leftover of a process that
// has gone; one that it found before the server listened would leave the
// process unlisted for the rest of its run.
TEST_F(RegistryStartTest, EverySocketAPeerFindsWhileTheServerStartsAnswers) {
    RegistryServer server(QStringLiteral("wendmark"));
    watchedFolder = runtime.path();
    ASSERT_TRUE(server.Start());
    watchedFolder.clear();
    EXPECT_EQ(refused, QStringList());
    EXPECT_FALSE(RefusesConnections(server.SocketPath()));
    EXPECT_EQ(PermissionBits(server.SocketPath()) & 077, 0u);
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::System | QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(server.SocketPath()).fileName()});
}

// A killed process of the same pid may have left its socket, or the socket
// it was about to name.
TEST_F(RegistryStartTest, LeftoversOfAKilledProcessOfThisPidAreReplaced) {
    const QString socket = runtime.file(QStringLiteral("wendmark-%1.sock").arg(::getpid()));
    const QString staging = runtime.file(QStringLiteral(".wendmark-%1.new").arg(::getpid()));
    for (const QString& path : {socket, staging}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    RegistryServer server(QStringLiteral("wendmark"));
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(server.SocketPath(), socket);
    EXPECT_FALSE(RefusesConnections(socket));
    EXPECT_FALSE(QFile::exists(staging));
    server.Stop();
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::System | QDir::Files | QDir::Hidden),
              QStringList());
}

}  // namespace
}  // namespace wendmark
