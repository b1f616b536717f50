// The yardstick of a quiet run: a bare QCoreApplication program that does
// what every quiet run must, and no more. It listens on a local socket in
// the runtime folder, as the instance check needs, and appends and syncs
// one line to the file named by its argument.
#include <fcntl.h>
#include <unistd.h>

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
    const int fd = ::open(argv[1], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const char line[] = "Logged in at 17:30:00 on Tuesday, 15 December 2026\r\n";
    const bool written =
        fd >= 0 && ::write(fd, line, sizeof line - 1) == sizeof line - 1 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return written ? 0 : 1;
}
