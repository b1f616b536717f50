// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "support/SanitizerDefaults.h"

#include <QByteArray>

namespace {

// The allocations that libraries keep until the process ends. The path is
// quoted: the runtime splits options at blanks and colons, which a checkout
// folder may hold.
constexpr char kLeakOptions[] = "suppressions=\"" WENDMARK_TEST_SOURCE_DIR "/tests/lsan.supp\"";

}  // namespace

// The sanitizer runtime asks for these before main; LSAN_OPTIONS, read
// after them, overrides them option by option.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return kLeakOptions;
}

namespace wendmark::testing {

void PassSanitizerDefaultsOn() {
    const QByteArray given = qgetenv("LSAN_OPTIONS");
    qputenv("LSAN_OPTIONS",
            given.isEmpty() ? QByteArray(kLeakOptions) : QByteArray(kLeakOptions) + ':' + given);
}

}  // namespace wendmark::testing
