// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "BenchRun.h"

#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <vector>

namespace wendmark {
namespace {

// Runs the registered benchmarks and turns their outcome into an exit code, with a short mode
// switched on by the environment. SkipForLack records its reason in a shared set and raises it as
// an error; the reporter later finds the same text there and counts the run as skipped, not
// failed.
std::set<std::string>& Lacks() {
    static std::set<std::string> reasons;
    return reasons;
}

// The library's console report, which also counts how the measures went:
// a measure skipped for a lack is shown as such, not as an error.
class CountingReporter final : public benchmark::ConsoleReporter {
  public:
    CountingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        std::vector<Run> shown;
        for (const Run& run : reports) {
            if (run.error_occurred && Lacks().count(run.error_message) != 0) {
                ++skipped;
                GetOutputStream() << run.benchmark_name() << " skipped: " << run.error_message
                                  << '\n';
                continue;
            }
            // Only what is left after the skips is counted as failed or ran, and passed on to the
            // library's report.
            ++(run.error_occurred ? failed : ran);
            shown.push_back(run);
        }
        if (!shown.empty()) {
            ConsoleReporter::ReportRuns(shown);
        }
    }

    int ran = 0;
    int failed = 0;
    int skipped = 0;
};

}  // namespace

bool SmokeRun() {
    // Looked up once for the whole process. Only the variable's presence counts, so even an empty
    // value turns the short mode on.
    static const bool smoke = std::getenv("WENDMARK_BENCH_SMOKE") != nullptr;
    return smoke;
}

int Rounds(int rounds) {
    return SmokeRun() ? 1 : rounds;
}

void ChosenRounds(benchmark::internal::Benchmark* measure) {
    if (SmokeRun()) {
        measure->Iterations(1);
    }
}

void SkipForLack(benchmark::State& state, const std::string& reason) {
    // The text must be the same in both calls, since the reporter knows a lack by its message
    // alone.
    Lacks().insert(reason);
    state.SkipWithError(reason.c_str());
}

int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed > 0) {
        return 1;
    }
    // A failure has already won above. kSkipped is for a run in which nothing but skips happened;
    // one measure that ran makes it 0.
    return reporter.ran == 0 && reporter.skipped > 0 ? kSkipped : 0;
}

}  // namespace wendmark
