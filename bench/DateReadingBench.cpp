// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Reading a log's long dates back: in the locale that wrote them, and in C
// when the desktop's locale wrote them. Each reader reads a year of dates
// (365 texts), then the same texts again, as the second pass over a log
// does.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "BenchRun.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

QStringList YearOfDates(const char* writer) {
    const LocaleFormats formats{QLocale(QString::fromLatin1(writer))};
    QStringList texts;
    for (int day = 0; day < 365; ++day) {
        texts.append(formats.LongDate(QDate(2026, 1, 1).addDays(day)));
    }
    return texts;
}

// A new reader each round: every text is read for the first time.
void FirstReading(benchmark::State& state, const char* writer, const char* reader) {
    const QStringList texts = YearOfDates(writer);
    for (auto _ : state) {
        const LocaleFormats formats{QLocale(QString::fromLatin1(reader))};
        for (const QString& text : texts) {
            benchmark::DoNotOptimize(formats.ReadLongDate(text));
        }
    }
}

// One reader: every text has been read before.
void ReadAgain(benchmark::State& state, const char* writer, const char* reader) {
    const QStringList texts = YearOfDates(writer);
    const LocaleFormats formats{QLocale(QString::fromLatin1(reader))};
    for (const QString& text : texts) {
        benchmark::DoNotOptimize(formats.ReadLongDate(text));
    }
    for (auto _ : state) {
        for (const QString& text : texts) {
            benchmark::DoNotOptimize(formats.ReadLongDate(text));
        }
    }
}

// In milliseconds, in as many rounds as the library finds worth it.
void InMilliseconds(benchmark::internal::Benchmark* measure) {
    ChosenRounds(measure);
    measure->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(FirstReading, COwnDates, "C", "C")->Apply(InMilliseconds);
BENCHMARK_CAPTURE(FirstReading, GermanOwnDates, "de_DE", "de_DE")->Apply(InMilliseconds);
BENCHMARK_CAPTURE(FirstReading, GermanDatesInC, "de_DE", "C")->Apply(InMilliseconds);
BENCHMARK_CAPTURE(FirstReading, FinnishDatesInC, "fi_FI", "C")->Apply(InMilliseconds);
BENCHMARK_CAPTURE(ReadAgain, GermanDatesInC, "de_DE", "C")->Apply(InMilliseconds);

}  // namespace
}  // namespace wendmark
