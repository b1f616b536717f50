// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

namespace wendmark::testing {

// How the address sanitizer records each allocation's stack in the test
// programs with windows and in the processes that the whole-process tests
// start. Libraries built without frame pointers (fontconfig) cut the fast
// unwinder's stacks short of the frames that the leak suppressions name,
// so stacks are unwound fully; but every frame kept costs time on every
// allocation, so only as many are kept as the suppressed frames need. The
// unwinder's own two frames count against the context, so 10 keeps 8:
// Qt's fallback-font frame lies within 6 of the allocation, the Wayland and
// D-Bus frames within 3. (bench/sanitizer-start-cpu.sh: a windowed start
// costs 0.3 s of CPU unwinding fast, 1.9 s fully with the default 30
// frames, 1.0 s with 10.)
inline constexpr char kAllocationStacks[] = "fast_unwind_on_malloc=0:malloc_context_size=10";
// For processes that start Qt's EGL integration on a Wayland desktop: the
// frame that names Mesa's start-up block is the 17th (a context of 19),
// below frames of the driver whose number depends on the processor.
inline constexpr char kDeepAllocationStacks[] = "fast_unwind_on_malloc=0:malloc_context_size=30";

// Gives the processes that a test program starts the leak suppressions
// that the test program itself has built in, ahead of the options that
// LSAN_OPTIONS already holds, which override them option by option.
void PassSanitizerDefaultsOn();

}  // namespace wendmark::testing
