// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// The one write both bare programs make: a log-in line appended to the file
// and synced, as a quiet /s does at the least.
#include <fcntl.h>
#include <unistd.h>

inline bool AppendLogInLine(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const char line[] = "Logged in at 17:30:00 on Tuesday, 15 December 2026\r\n";
    const bool written =
        fd >= 0 && ::write(fd, line, sizeof line - 1) == sizeof line - 1 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return written;
}
