// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QApplication>

#include "support/PrivateRuntimeFolder.h"
#include "support/SanitizerDefaults.h"

// The address sanitizer asks for these before main; ASAN_OPTIONS
// overrides them.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return wendmark::testing::kAllocationStacks;
}

int main(int argc, char** argv) {
    wendmark::testing::PassSanitizerDefaultsOn();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const wendmark::testing::PrivateRuntimeFolder runtime;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
