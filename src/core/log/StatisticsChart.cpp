// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/StatisticsChart.h"

namespace wendmark {
namespace {

QDate StepStart(const QDate& date, ChartStep step) {
    return step == ChartStep::Day ? date : QDate(date.year(), date.month(), 1);
}

QDate NextStep(const QDate& date, ChartStep step) {
    return step == ChartStep::Day ? date.addDays(1) : date.addMonths(1);
}

bool Counted(const SessionRecord& record, const QDate& from, const QDate& to) {
    if (record.open || !record.startDate.isValid() || record.startDate < from) {
        return false;
    }
    const QDate last = record.endDate.isValid() ? record.endDate : record.startDate;
    return last <= to;
}

}  // namespace

ChartData ChartOfRange(const std::vector<SessionRecord>& records, const QDate& from,
                       const QDate& to) {
    ChartData chart;
    if (!from.isValid() || !to.isValid() || to < from) {
        return chart;
    }
    chart.step = from.daysTo(to) + 1 > kLongestDailyRange ? ChartStep::Month : ChartStep::Day;
    const QDate first = StepStart(from, chart.step);
    for (QDate at = first; at <= to; at = NextStep(at, chart.step)) {
        chart.bars.push_back(ChartBar{at});
    }
    for (const SessionRecord& record : records) {
        if (!Counted(record, from, to)) {
            continue;
        }
        const QDate start = StepStart(record.startDate, chart.step);
        const qint64 index = chart.step == ChartStep::Day ? first.daysTo(start)
                                                          : (start.year() - first.year()) * 12 +
                                                                start.month() - first.month();
        ChartBar& bar = chart.bars[size_t(index)];
        bar.minutes += double(record.seconds.value_or(0)) / 60.0;
        bar.chargeMicros += record.totalMicros;
        if (!record.currency.isEmpty()) {
            chart.currency = record.currency;
        }
    }
    return chart;
}

}  // namespace wendmark
