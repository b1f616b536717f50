// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// A turn as a whole process: started with the given environment, its
// output to /dev/null, timed to its end; its peak memory from the kernel.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QElapsedTimer>

#include <string>
#include <vector>

#include "Rotation.h"

namespace wendmark {

inline Turn ProcessTurn(const std::vector<std::string>& command,
                        const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {};
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return Turn{ok ? ms : -1, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace wendmark
