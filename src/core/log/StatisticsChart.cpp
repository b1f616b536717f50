// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/StatisticsChart.h"

#include <map>
#include <optional>

#include "core/log/LogStatistics.h"

namespace wendmark {
namespace {

QDate StepStart(const QDate& date, ChartStep step) {
    return step == ChartStep::Day ? date : QDate(date.year(), date.month(), 1);
}

QDate NextStep(const QDate& date, ChartStep step) {
    return step == ChartStep::Day ? date.addDays(1) : date.addMonths(1);
}

std::optional<QDate> Readable(const QDate& date) {
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// The sessions that the statistics count, chosen as they choose them: in
// log order, one record at a time.
class CountedSessions {
  public:
    CountedSessions(const QDate& from, const QDate& to) : from_(from), to_(to) {}

    bool Counts(const SessionRecord& record) {
        if (ended_ || record.open) {
            return false;
        }
        const std::optional<QDate> start = Readable(record.startDate);
        if (!begun_) {
            if (!BeginsCount(start, from_)) {
                return false;
            }
            begun_ = true;
        } else if (EndsCount(start, to_)) {
            ended_ = true;
            return false;
        }
        if (EndsCount(Readable(record.endDate), to_)) {
            ended_ = true;
            return false;
        }
        return record.interrupted || record.seconds.has_value();
    }

  private:
    QDate from_;
    QDate to_;
    bool begun_ = false;
    bool ended_ = false;
};

qint64 StepsBetween(const QDate& first, const QDate& start, ChartStep step) {
    return step == ChartStep::Day
               ? first.daysTo(start)
               : (start.year() - first.year()) * 12 + start.month() - first.month();
}

ChartBar EmptyBar(const QDate& first) {
    ChartBar bar;
    bar.first = first;
    return bar;
}

void AddTo(ChartBar& bar, const SessionRecord& record) {
    bar.minutes += double(record.seconds.value_or(0)) / 60.0;
    bar.chargeMicros += record.totalMicros;
    if (record.volume) {
        AddVolume(bar.volume, *record.volume);
    }
}

// Sums the counted records into the range's bars, one record at a time. A
// session that the log holds inside the range but whose clock was set back
// starts before the range: the bars then begin on its day, or month.
class ChartSums {
  public:
    ChartSums(const QDate& from, const QDate& to) : counted_(from, to) {
        if (!from.isValid() || !to.isValid() || to < from) {
            return;
        }
        chart_.step = from.daysTo(to) + 1 > kLongestDailyRange ? ChartStep::Month : ChartStep::Day;
        first_ = StepStart(from, chart_.step);
        for (QDate at = first_; at <= to; at = NextStep(at, chart_.step)) {
            chart_.bars.push_back(EmptyBar(at));
        }
    }

    void Add(const SessionRecord& record) {
        if (chart_.bars.empty() || !counted_.Counts(record)) {
            return;
        }
        // A start that cannot be read: the day it ended, if that can be.
        const QDate day = record.startDate.isValid() ? record.startDate : record.endDate;
        if (!day.isValid()) {
            return;
        }
        const QDate start = StepStart(day, chart_.step);
        const qint64 index = StepsBetween(first_, start, chart_.step);
        if (index < 0) {
            ChartBar& bar = earlier_[start];
            bar.first = start;
            AddTo(bar, record);
        } else if (index < qint64(chart_.bars.size())) {
            AddTo(chart_.bars[size_t(index)], record);
        }
        if (!record.currency.isEmpty()) {
            chart_.currency = record.currency;
        }
        chart_.hasVolume = chart_.hasVolume || record.volume.has_value();
    }

    ChartData Result() && {
        if (!earlier_.empty()) {
            std::vector<ChartBar> bars;
            for (QDate at = earlier_.begin()->first; at < first_; at = NextStep(at, chart_.step)) {
                const auto found = earlier_.find(at);
                bars.push_back(found != earlier_.end() ? found->second : EmptyBar(at));
            }
            bars.insert(bars.end(), chart_.bars.begin(), chart_.bars.end());
            chart_.bars = std::move(bars);
        }
        return std::move(chart_);
    }

  private:
    CountedSessions counted_;
    QDate first_;
    ChartData chart_;
    std::map<QDate, ChartBar> earlier_;  // steps before the range, only those used
};

}  // namespace

ChartData ChartOfLog(const LogText& log, const RecordContext& context, const QDate& from,
                     const QDate& to) {
    ChartSums sums(from, to);
    ForEachSessionRecord(log, context, [&sums](const SessionRecord& record) { sums.Add(record); });
    return std::move(sums).Result();
}

}  // namespace wendmark
