// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// How a benchmark program runs: at its full sizes when run by hand, or as
// the test suite's smoke run (WENDMARK_BENCH_SMOKE set), which takes every
// measure once on a log of kSmokeSessions sessions, to show that each still
// runs to its end and reports its figures, never how fast.
#include <benchmark/benchmark.h>

#include <string>

namespace wendmark {

bool SmokeRun();

inline constexpr int kSmokeSessions = 100;

// The rounds (iterations) of a measure: one in a smoke run.
int Rounds(int rounds);

// For Apply: a measure whose rounds the library chooses by their time,
// run once in a smoke run.
void ChosenRounds(benchmark::internal::Benchmark* measure);

// For Apply: the log sizes a measure runs at, each an argument of its own;
// one small log, once, in a smoke run.
template <int... kSessions>
void Sessions(benchmark::internal::Benchmark* measure) {
    if (SmokeRun()) {
        measure->Arg(kSmokeSessions)->Iterations(1);
    } else {
        (measure->Arg(kSessions), ...);
    }
}

// Ends a measure that needs what this machine lacks (a tool, a permission):
// it is reported as skipped for that reason, not as a failure.
void SkipForLack(benchmark::State& state, const std::string& reason);

// Runs the measures named on the command line, with the library's flags,
// and says how they went: 0 when every one ran to its end or was skipped
// for a lack, 1 when one failed, kSkipped when every one was skipped.
int RunBenchmarks(int argc, char** argv);

inline constexpr int kSkipped = 77;

}  // namespace wendmark
