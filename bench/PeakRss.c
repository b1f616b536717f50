/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Copyright 2026 the Wendmark developers */
/* Runs a command and writes its wall time in milliseconds and its peak
   resident memory in KiB to a file: peak_rss RESULT COMMAND ARGS...
   The kernel keeps a process's peak memory across exec, so a command
   started straight from a benchmark that holds a large log would report
   the benchmark's peak; started from this small program, it reports its
   own. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    struct timespec start;
    struct timespec end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        return 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    FILE* result = fopen(argv[1], "w");
    if (result == NULL) {
        return 1;
    }
    const double ms =
        (double)(end.tv_sec - start.tv_sec) * 1e3 + (double)(end.tv_nsec - start.tv_nsec) / 1e6;
    fprintf(result, "%f %ld\n", ms, usage.ru_maxrss);
    fclose(result);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
