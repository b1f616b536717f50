// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// What a session start reads for the monthly allowance: the current billing
// period's data lines, from the log's end back to the period's start, on a
// log of 1,000 sessions against one of 1,000,000 (239 MB) that end with the
// same month of sessions, in the same rounds. The cost must not grow with
// the log.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchLog.h"
#include "BenchRun.h"
#include "InProcess.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/log/PeriodVolume.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// After every date of the generated logs: a month of three sessions a day,
// each with its data line.
const QDate kPeriodStart(2200, 1, 1);

QByteArray MonthOfSessions(const MessageCatalogue& m, const LocaleFormats& formats) {
    QByteArray bytes;
    for (int day = 0; day < 30; ++day) {
        const QString on = m[kMsgOn] + formats.LongDate(kPeriodStart.addDays(day));
        for (int session = 0; session < 3; ++session) {
            const QStringList lines = {
                m[kMsgLoggedIn] + QStringLiteral("10:00:00") + on,
                m[kMsgLoggedOff] + QStringLiteral("10:30:00") + on,
                m[kMsgDuration] + QStringLiteral(" =  30 min"),
                DataLine(m, {12957003, 1133210}),
                m[kMsgTotal] + QStringLiteral(" 1.20 Dollars"),
                QString(),
            };
            bytes += lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        }
    }
    return bytes;
}

void BM_PeriodBytes(benchmark::State& state) {
    QTemporaryDir dir;
    const MessageCatalogue messages = ShippedCatalogue();
    const LocaleFormats formats{QLocale::c()};
    const QByteArray month = MonthOfSessions(messages, formats);
    const QString small = dir.path() + QStringLiteral("/small.log");
    const QString large = dir.path() + QStringLiteral("/large.log");
    if (!ReplaceFileDurably(small, LogOfSessions(1000, messages, formats) + month) ||
        !ReplaceFileDurably(large, LogOfSessions(int(state.range(0)), messages, formats) + month)) {
        state.SkipWithError("cannot write the logs");
        return;
    }
    const BillingPeriod period = PeriodAround(kPeriodStart.addDays(29), 1);
    const PeriodLogContext context{messages, formats};
    const quint64 expected = 90ULL * (12957003 + 1133210);
    auto turn = [&](const QString& path) {
        return InProcessTurn([&] {
            quint64 bytes = 0;
            return ReadPeriodBytes(path, period, context, &bytes, nullptr) && bytes == expected;
        });
    };
    std::vector<Contender> contenders = {
        {"sessions_1000", [&] { return turn(small); }, {}, {}},
        {"sessions_" + std::to_string(state.range(0)), [&] { return turn(large); }, {}, {}},
    };
    RunRotated(state, contenders);
}

BENCHMARK(BM_PeriodBytes)
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(21))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark
