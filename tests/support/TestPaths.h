// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

// Where the tests find the source tree, the built program folder and the
// build folder: the build's own, so that a test program runs by itself from
// any working folder; WENDMARK_SOURCE_DIR and WENDMARK_BIN_DIR, when set,
// name others.
namespace wendmark::testing {

inline QString PathFromEnvironment(const char* variable, const char* built) {
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromUtf8(built) : value;
}

inline QString SourceFolder() {
    return PathFromEnvironment("WENDMARK_SOURCE_DIR", WENDMARK_TEST_SOURCE_DIR);
}

inline QString ProgramFolder() {
    return PathFromEnvironment("WENDMARK_BIN_DIR", WENDMARK_TEST_BIN_DIR);
}

inline QString BuildFolder() {
    return QString::fromUtf8(WENDMARK_TEST_BUILD_DIR);
}

}  // namespace wendmark::testing
