// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/PrivateRuntimeFolder.h"
#include "support/SanitizerDefaults.h"

// Runs the linked tests under a QCoreApplication, with the leak options and a private runtime
// folder put into the environment before the first test starts.
int main(int argc, char** argv) {
    wendmark::testing::PassSanitizerDefaultsOn();
    QCoreApplication app(argc, argv);
    const wendmark::testing::PrivateRuntimeFolder runtime;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
