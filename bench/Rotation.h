// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

// Contenders that take their turns in every round, in an order that
// rotates, so that a machine busy for a moment weighs on all of them alike.
// Each reports its median time and peak memory, and its ratio to the first
// contender, the baseline of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wendmark {

struct Turn {
    double ms = -1;  // -1: the turn failed
    double peakMiB = 0;
};

struct Contender {
    std::string name;
    std::function<Turn()> run;
    std::vector<double> ms;
    std::vector<double> peakMiB;
};

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One round per iteration of the state; false (and the state skipped) when
// any turn failed.
inline bool RunRotated(benchmark::State& state, std::vector<Contender>& contenders) {
    size_t round = 0;
    for (auto _ : state) {
        for (size_t turn = 0; turn < contenders.size(); ++turn) {
            Contender& contender = contenders[(turn + round) % contenders.size()];
            const Turn result = contender.run();
            if (result.ms < 0) {
                state.SkipWithError((contender.name + " failed").c_str());
                return false;
            }
            contender.ms.push_back(result.ms);
            contender.peakMiB.push_back(result.peakMiB);
        }
        ++round;
    }
    const double baseline = Median(contenders.front().ms);
    const double baselineMiB = Median(contenders.front().peakMiB);
    for (const Contender& contender : contenders) {
        const double ms = Median(contender.ms);
        const double mib = Median(contender.peakMiB);
        state.counters[contender.name + "_ms"] = ms;
        state.counters[contender.name + "_MiB"] = mib;
        if (&contender != &contenders.front()) {
            state.counters[contender.name + "_x"] = baseline > 0 ? ms / baseline : 0;
            state.counters[contender.name + "_MiB_x"] = baselineMiB > 0 ? mib / baselineMiB : 0;
        }
    }
    return true;
}

}  // namespace wendmark
