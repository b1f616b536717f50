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

// Sums the records of a range into its bars, one record at a time.
class ChartSums {
  public:
    ChartSums(const QDate& from, const QDate& to) : from_(from), to_(to) {
        if (!from.isValid() || !to.isValid() || to < from) {
            return;
        }
        chart_.step = from.daysTo(to) + 1 > kLongestDailyRange ? ChartStep::Month : ChartStep::Day;
        first_ = StepStart(from, chart_.step);
        for (QDate at = first_; at <= to; at = NextStep(at, chart_.step)) {
            chart_.bars.push_back(ChartBar{at});
        }
    }

    void Add(const SessionRecord& record) {
        if (chart_.bars.empty() || !Counted(record, from_, to_)) {
            return;
        }
        const QDate start = StepStart(record.startDate, chart_.step);
        const qint64 index = chart_.step == ChartStep::Day ? first_.daysTo(start)
                                                           : (start.year() - first_.year()) * 12 +
                                                                 start.month() - first_.month();
        ChartBar& bar = chart_.bars[size_t(index)];
        bar.minutes += double(record.seconds.value_or(0)) / 60.0;
        bar.chargeMicros += record.totalMicros;
        if (!record.currency.isEmpty()) {
            chart_.currency = record.currency;
        }
    }

    ChartData Result() && { return std::move(chart_); }

  private:
    QDate from_;
    QDate to_;
    QDate first_;
    ChartData chart_;
};

}  // namespace

ChartData ChartOfLog(const LogText& log, const RecordContext& context, const QDate& from,
                     const QDate& to) {
    ChartSums sums(from, to);
    ForEachSessionRecord(log, context, [&sums](const SessionRecord& record) { sums.Add(record); });
    return std::move(sums).Result();
}

}  // namespace wendmark
