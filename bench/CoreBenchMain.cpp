// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The main of a benchmark that needs the Qt core application and nothing
// of the windows.
#include <QCoreApplication>

#include "BenchRun.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return wendmark::RunBenchmarks(argc, argv);
}
