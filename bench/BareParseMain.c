/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Copyright 2026 the Wendmark developers */
/* The single C pass as a whole process: maps the log named by its argument,
   reads every session's fields and prints their totals. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BareParse.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        return 1;
    }
    const size_t size = (size_t)status.st_size;
    const char* data = size == 0 ? "" : mmap(NULL, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
        return 1;
    }
    struct BareTotals totals = {0};
    BareParseLog(data, size, &kBareEnglishLabels, &totals);
    printf("%ld sessions, %ld ended, %lld s, %.2f %.2f %.2f, %llx\n", totals.sessions, totals.ended,
           totals.seconds, totals.band, totals.hourly, totals.total, totals.check);
    return 0;
}
