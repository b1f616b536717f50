// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QApplication>

#include "support/SanitizerDefaults.h"

// The windows draw their texts through fontconfig, which is built without
// frame pointers: the fast unwinder would cut the stacks of its
// allocations short of the frames that the suppressions name. The address
// sanitizer asks for this before main; ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

int main(int argc, char** argv) {
    wendmark::testing::PassSanitizerDefaultsOn();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
