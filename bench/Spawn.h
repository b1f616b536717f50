// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// A turn as a whole process: started with the given environment, its
// output to /dev/null, timed to its end; its peak memory from the kernel.
// The benchmark that includes this defines WENDMARK_BENCH_DIR.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Rotation.h"

namespace wendmark {

// Through peak_rss, built beside the benchmarks, which times the command and
// takes its peak memory from the kernel.
inline Turn ProcessTurn(const std::vector<std::string>& command,
                        const std::vector<std::string>& environment) {
    static const std::string result =
        std::string(WENDMARK_BENCH_DIR) + "/peak-rss-" + std::to_string(::getpid());
    std::vector<char*> argv;
    const std::string helper = std::string(WENDMARK_BENCH_DIR) + "/peak_rss";
    argv.push_back(const_cast<char*>(helper.c_str()));
    argv.push_back(const_cast<char*>(result.c_str()));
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
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = -1;
    long kib = 0;
    if (FILE* file = std::fopen(result.c_str(), "r")) {
        if (std::fscanf(file, "%lf %ld", &ms, &kib) != 2) {
            ms = -1;
        }
        std::fclose(file);
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return Turn{ok ? ms : -1, static_cast<double>(kib) / 1024.0};
}

}  // namespace wendmark
