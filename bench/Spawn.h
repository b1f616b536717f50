// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// A turn as a whole process: started with the given environment, its
// output to /dev/null, timed to its end; its peak memory from the kernel;
// or the system calls it makes.
// The benchmark that includes this defines WENDMARK_BENCH_DIR.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Rotation.h"

namespace wendmark {

// A file in this process's own scratch folder, which goes at its end: what
// the measuring programs report goes there, never into the build.
inline std::string ScratchFile(const char* name) {
    static const QTemporaryDir folder;
    return QFile::encodeName(folder.filePath(QString::fromLatin1(name))).toStdString();
}

// Starts the command with the environment, its output to /dev/null, and
// waits for its end: true when it exited with 0.
inline bool RunToEnd(const std::vector<std::string>& command,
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
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Through peak_rss, built beside the benchmarks, which times the command and
// takes its peak memory from the kernel.
inline Turn ProcessTurn(const std::vector<std::string>& command,
                        const std::vector<std::string>& environment) {
    static const std::string result = ScratchFile("peak-rss");
    std::vector<std::string> measured = {std::string(WENDMARK_BENCH_DIR) + "/peak_rss", result};
    measured.insert(measured.end(), command.begin(), command.end());
    const bool ok = RunToEnd(measured, environment);
    double ms = -1;
    long kib = 0;
    if (FILE* file = std::fopen(result.c_str(), "r")) {
        if (std::fscanf(file, "%lf %ld", &ms, &kib) != 2) {
            ms = -1;
        }
        std::fclose(file);
    }
    return Turn{ok ? ms : -1, static_cast<double>(kib) / 1024.0};
}

// The environment for a traced run: a sanitizer build's leak check, which
// cannot work under ptrace, is left out.
inline std::vector<std::string> ForTracing(const std::vector<std::string>& environment) {
    const std::string key = "ASAN_OPTIONS=";
    std::string options = key;
    std::vector<std::string> traced;
    for (const std::string& entry : environment) {
        if (entry.rfind(key, 0) == 0) {
            options = entry + ':';
        } else {
            traced.push_back(entry);
        }
    }
    traced.push_back(options + "detect_leaks=0");
    return traced;
}

// The system calls that the command and its children make, as strace
// counts them; -1 when it cannot be counted.
inline double SystemCalls(const std::vector<std::string>& command,
                          const std::vector<std::string>& environment) {
    static const std::string result = ScratchFile("system-calls");
    std::vector<std::string> counted = {"strace", "-f", "-c", "-o", result, "--"};
    counted.insert(counted.end(), command.begin(), command.end());
    if (!RunToEnd(counted, ForTracing(environment))) {
        return -1;
    }
    // The summary's last line: "100.00 seconds usecs/call calls [errors] total".
    double calls = -1;
    if (FILE* file = std::fopen(result.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            double percent = 0;
            double seconds = 0;
            long perCall = 0;
            long total = 0;
            if (std::strstr(line, " total") != nullptr &&
                std::sscanf(line, "%lf %lf %ld %ld", &percent, &seconds, &perCall, &total) == 4) {
                calls = double(total);
            }
        }
        std::fclose(file);
    }
    return calls;
}

}  // namespace wendmark
