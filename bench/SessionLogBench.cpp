// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// One session start and end, in process, on a log of 1,000,000 sessions
// against a log that holds only its header, in the same rounds: in the C
// locale, in French (a long date in Windows-1252) and in Russian (in
// UTF-8). The cost must not grow with the log.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchLog.h"
#include "BenchProgram.h"
#include "BenchRun.h"
#include "InProcess.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// A Tuesday.
const QDate kDay(2026, 12, 15);

void BM_StartAndEnd(benchmark::State& state, const char* localeName) {
    QTemporaryDir dir;
    const QLocale locale(QString::fromLatin1(localeName));
    const MessageCatalogue messages = ShippedCatalogue();
    const LocaleFormats formats(locale);
    const QString small = dir.path() + QStringLiteral("/header.log");
    const QString large = dir.path() + QStringLiteral("/sessions.log");
    if (!ReplaceFileDurably(small, LogOfSessions(0, messages, formats)) ||
        !ReplaceFileDurably(large, LogOfSessions(int(state.range(0)), messages, formats))) {
        state.SkipWithError("cannot write the logs");
        return;
    }
    LogProgram onSmall(small, locale, messages);
    LogProgram onLarge(large, locale, messages);
    std::vector<Contender> contenders = {
        {"header_only",
         [&] { return InProcessTurn([&] { return StartAndEnd(onSmall, kDay); }); },
         {},
         {}},
        {"sessions",
         [&] { return InProcessTurn([&] { return StartAndEnd(onLarge, kDay); }); },
         {},
         {}},
    };
    RunRotated(state, contenders);
}

BENCHMARK_CAPTURE(BM_StartAndEnd, C, "C")
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(21))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartAndEnd, fr_FR, "fr_FR")
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(21))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartAndEnd, ru_RU, "ru_RU")
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(21))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark
