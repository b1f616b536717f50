// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The charge engine on any settings texts and any two moments, all in
// memory. Beyond undefined behaviour, which the sanitizers catch, a result
// that no user could read (a negative duration, an amount with a sign, an
// exponent or noise digits) stops the run.
#include <QDateTime>
#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/charges/ChargeEngine.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/platform/LocaleFormats.h"
#include "core/session/SessionReport.h"
#include "core/session/TickTexts.h"

namespace {

using namespace wendmark;

// Reads the input from the front: fixed-size numbers, then texts ended by
// a line break.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint64_t Number() {
        std::uint64_t value = 0;
        const std::size_t take = std::min<std::size_t>(sizeof value, size_ - at_);
        std::memcpy(&value, data_ + at_, take);
        at_ += take;
        return value;
    }
    QString Text() {
        const std::size_t begin = at_;
        while (at_ < size_ && data_[at_] != '\n') {
            ++at_;
        }
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data_ + begin),
                                                 static_cast<qsizetype>(at_ - begin));
        if (at_ < size_) {
            ++at_;
        }
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Any day from year -4000 to year 20000, any second of it: the dates a
// log-in line could be read back as, and more.
QDateTime MomentOf(std::uint64_t day, std::uint64_t second) {
    const qint64 firstDay = QDate(-4000, 1, 1).toJulianDay();
    const qint64 days = QDate(20000, 12, 31).toJulianDay() - firstDay + 1;
    const QDate date = QDate::fromJulianDay(firstDay + static_cast<qint64>(day % days));
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(second % 86400) * 1000);
    return QDateTime(date, time);
}

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A sign blank or nothing, digits with at most one point, at most 15
// significant digits.
bool ReadableAmount(const QString& text) {
    int digits = 0;
    int points = 0;
    bool leading = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (i == 0 && ch == QLatin1Char(' ')) {
            continue;
        }
        if (ch == QLatin1Char('.')) {
            ++points;
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            leading = leading && ch == QLatin1Char('0');
            digits += leading ? 0 : 1;
        } else {
            return false;
        }
    }
    return points <= 1 && digits <= 15 && !text.trimmed().isEmpty();
}

const MessageCatalogue& Catalogue() {
    static const MessageCatalogue messages = [] {
        MessageCatalogue m;
        for (int number = 1; number <= kLastMessage; ++number) {
            m.Set(number, QStringLiteral("m%1 ").arg(number));
        }
        return m;
    }();
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LocaleFormats formats(QLocale::c());
    InputReader input(data, size);
    const std::uint64_t startDay = input.Number();
    const std::uint64_t endDay = input.Number();
    const std::uint64_t seconds = input.Number();
    const std::uint64_t flags = input.Number();

    SettingsRecord settings;
    settings.UnitPrice = input.Text();
    settings.BandASecondsPerUnit = input.Text();
    settings.BandBSecondsPerUnit = input.Text();
    settings.TimeRate = input.Text();
    settings.BandAStart = input.Text();
    settings.BandBStart = input.Text();
    settings.WeekendsAtBandB = (flags & 1) != 0;
    // The time rate's text serves as the price of data too, so that the
    // corpus keeps its meaning.
    settings.DataPrice = settings.TimeRate;
    settings.DataPriceReceivedOnly = (flags & 8) != 0;
    settings.CurrencyName = QStringLiteral("Dollars");
    const QString separator = (flags & 2) != 0 ? QStringLiteral(":") : QStringLiteral(".");
    DeriveRateValues(settings, separator);

    // Mostly an end within a century of the start, sometimes any other day.
    const QDateTime start = MomentOf(startDay, seconds);
    const QDateTime end =
        (flags & 4) != 0
            ? MomentOf(endDay, seconds >> 32)
            : start.addSecs(static_cast<qint64>(endDay % 6'400'000'000ULL) - 3'200'000'000LL);
    SessionTimes times;
    FillStartFields(times, start, formats);
    FillEndFields(times, end, formats);
    ComputeDuration(times);
    Require(times.durationSeconds >= 0);

    const double band = ComputeBandCharge(settings, times);
    const QString hourly = ComputeHourlyCharge(settings, times.durationSeconds);
    const std::optional<DataVolume> volume =
        (flags & 16) != 0 ? std::optional<DataVolume>(DataVolume{startDay, endDay}) : std::nullopt;
    const std::optional<double> dataAmount = ComputeDataCharge(settings, volume);
    Require(!dataAmount || (*dataAmount >= 0.0 && *dataAmount <= kLargestAmount));
    const double total = TotalCharge(band, hourly, dataAmount.value_or(0.0));
    Require(band >= 0.0 && total >= 0.0);
    Require(ReadableAmount(FormatAmount(band)) && ReadableAmount(hourly) &&
            ReadableAmount(FormatAmount(total)));
    Require(!FormatDuration(Catalogue(), times.durationSeconds).contains(QLatin1Char('-')));
    (void)EndReport(Catalogue(), times, formats, band, hourly, settings.CurrencyName, volume,
                    dataAmount);

    RunningMeter meter({}, {});
    const QString running = meter.UpdateRunningCharge(settings, times, volume);
    Require(running.isEmpty() || ReadableAmount(running));
    Require(ReadableAmount(ChargeAmountText(running)));

    (void)RunCostTest(CostTestContext{settings, Catalogue(), formats, separator},
                      times.startTimeText, formats.ShortDate(start.date()), times.endTimeText,
                      formats.ShortDate(end.date()), QString());
    return 0;
}
