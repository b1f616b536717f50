// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// One session start and end, in process, on a log of 1,000,000 sessions
// against a log that holds only its header, in the same rounds: in the C
// locale, in French (a long date in Windows-1252) and in Russian (in
// UTF-8). The cost must not grow with the log.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchLog.h"
#include "InProcess.h"
#include "core/common/Program.h"
#include "core/common/SessionTimes.h"
#include "core/log/SessionLog.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// A program whose log is the file at `path`.
struct LogProgram {
    LogProgram(const QString& path, const QLocale& locale, const MessageCatalogue& messages)
        : formats(locale), program({clock, formats, boxes, windows, sounds, links, counters}) {
        program.messages = messages;
        program.timeSeparator = formats.TimeSeparator();
        program.settings.CurrencyName = QStringLiteral("Dollars");
        program.settings.LogFilePath = path;
    }
    LocaleFormats formats;
    const SystemClock clock;
    SilentBoxes boxes;
    NoWindows windows;
    NoSound sounds;
    NoDialUpLinks links;
    NoLinkCounters counters;
    Program program;
};

bool StartAndEnd(LogProgram& p) {
    SessionLog log(p.program);
    const QDateTime start(QDate(2026, 12, 15), QTime(17, 45, 9));
    LogInStart read;
    return log.PrepareSessionStart() == LogOutcome::Done &&
           log.AppendLogInLine(TimeText(start.time(), p.formats),
                               p.formats.LongDate(start.date())) == LogOutcome::Done &&
           log.CheckOpenSession(&read) == LogOutcome::Done &&
           log.AppendSessionEnd(start.addSecs(3725), 3725, 0.3, QStringLiteral("0.09"),
                                std::nullopt) == LogOutcome::Done;
}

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
         [&] { return InProcessTurn([&] { return StartAndEnd(onSmall); }); },
         {},
         {}},
        {"sessions", [&] { return InProcessTurn([&] { return StartAndEnd(onLarge); }); }, {}, {}},
    };
    RunRotated(state, contenders);
}

BENCHMARK_CAPTURE(BM_StartAndEnd, C, "C")
    ->Arg(1000000)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartAndEnd, fr_FR, "fr_FR")
    ->Arg(1000000)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartAndEnd, ru_RU, "ru_RU")
    ->Arg(1000000)
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
