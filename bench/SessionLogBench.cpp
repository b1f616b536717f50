// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// One session start and end on logs of growing length: the cost must not
// grow with the log.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/common/Program.h"
#include "core/log/SessionLog.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

MessageCatalogue BenchCatalogue() {
    MessageCatalogue messages;
    const std::pair<int, const char*> texts[] = {
        {1, "Wendmark"},       {12, "Logged off at "},
        {13, "Logged in at "}, {15, "sec"},
        {16, "min"},           {17, "hr"},
        {22, "and"},           {26, " on "},
        {27, "Duration"},      {28, "Phone charge"},
        {29, "Access charge"}, {44, "Title"},
        {45, "Comment"},       {134, "Total: "},
        {160, "Interrupted"},
    };
    for (const auto& [number, text] : texts) {
        messages.Set(number, QString::fromLatin1(text));
    }
    return messages;
}

QStringList LogOfSessions(int sessions) {
    QStringList lines = {QStringLiteral("Wendmark -  session log"),
                         QString(),
                         QString(),
                         QString(),
                         QString(),
                         QString()};
    for (int i = 0; i < sessions; ++i) {
        lines << QStringLiteral("Logged in at 10:00:00 on Monday, 14 December 2026")
              << QStringLiteral("Logged off at 10:05:00 on Monday, 14 December 2026")
              << QStringLiteral("Duration =  5 min")
              << QStringLiteral("Phone charge =  0.30 Dollars")
              << QStringLiteral("Access charge =  0.09 Dollars")
              << QStringLiteral("Total:  0.39 Dollars") << QString();
    }
    return lines;
}

void StartAndEnd(benchmark::State& state) {
    QTemporaryDir dir;
    const LocaleFormats formats(QLocale::c());
    SilentBoxes boxes;
    const SystemClock clock;
    NoWindows windows;
    NoSound sounds;
    NoDialUpLinks links;
    Program program({clock, formats, boxes, windows, sounds, links});
    program.messages = BenchCatalogue();
    program.timeSeparator = formats.TimeSeparator();
    program.settings.CurrencyName = QStringLiteral("Dollars");
    program.settings.LogFilePath = dir.path() + QStringLiteral("/wendmark.log");
    if (!ReplaceTextLines(program.settings.LogFilePath,
                          LogOfSessions(static_cast<int>(state.range(0))))) {
        state.SkipWithError("cannot write the log");
        return;
    }
    SessionLog log(program);
    const QDateTime start(QDate(2026, 12, 15), QTime(17, 45, 9));
    LogInStart open;
    for (auto _ : state) {
        const bool ok = log.PrepareSessionStart() == LogOutcome::Done &&
                        log.AppendLogInLine(TimeText(start.time(), formats),
                                            formats.LongDate(start.date())) == LogOutcome::Done &&
                        log.CheckOpenSession(&open) == LogOutcome::Done &&
                        log.AppendSessionEnd(start.addSecs(3725), 3725, 0.3,
                                             QStringLiteral("0.09")) == LogOutcome::Done;
        if (!ok) {
            state.SkipWithError("a log step failed");
            return;
        }
    }
}

BENCHMARK(StartAndEnd)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wendmark

BENCHMARK_MAIN();
