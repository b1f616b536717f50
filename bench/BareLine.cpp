// The floor: a bare C++ program that appends and syncs one line.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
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
