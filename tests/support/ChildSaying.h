// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>

namespace wendmark::testing {

// A forked child tells its parent what it found through a pipe.

// The child's side: writes `said` to its end of the pipe and ends, with 0
// when all of it was written.
[[noreturn]] inline void SayAndExit(int channel, const QByteArray& said) {
    ::_exit(::write(channel, said.constData(), size_t(said.size())) == said.size() ? 0 : 1);
}

// The parent's side, once the child is forked: what the child said before
// it ended, and how it ended (waitpid's status).
struct ChildSaid {
    QByteArray said;
    int status = 0;
};
inline ChildSaid HearChild(const int channel[2], pid_t child) {
    ::close(channel[1]);
    ChildSaid heard;
    char piece[4096];
    for (ssize_t n = 0; (n = ::read(channel[0], piece, sizeof piece)) > 0;) {
        heard.said.append(piece, n);
    }
    ::close(channel[0]);
    ::waitpid(child, &heard.status, 0);
    return heard;
}

}  // namespace wendmark::testing
