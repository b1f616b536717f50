// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

namespace wendmark::testing {

// Gives the processes that a test program starts the leak suppressions
// that the test program itself has built in, ahead of the options that
// LSAN_OPTIONS already holds, which override them option by option.
void PassSanitizerDefaultsOn();

}  // namespace wendmark::testing
