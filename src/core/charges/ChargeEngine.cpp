// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/charges/ChargeEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QStringList>

#include "core/common/LabelText.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// Times of day in hours, seconds left out.
double HoursOf(const QString& hour, const QString& minute) {
    // 17:45 becomes 17.75. Since seconds are missing here, the callers add or take them away
    // separately.
    return NumberValue(hour) + NumberValue(minute) / 60.0;
}

// A boundary in hours (0 to 24) as whole hours and minutes.
int WholeHours(double boundary) {
    return static_cast<int>(std::floor(boundary));
}
int WholeMinutes(double boundary) {
    // Rounded rather than cut, because a fraction such as that of 8.1 hours times 60 comes out
    // just under 6 in binary and would lose a minute.
    return static_cast<int>(std::nearbyint((boundary - std::floor(boundary)) * 60.0));
}

// Weekdays run from 1 for Sunday to 7 for Saturday.
bool IsWeekend(int weekday) {
    return weekday == 1 || weekday == 7;
}

// An amount the program can hold; anything else is no amount at all.
bool Holdable(double amount) {
    // The finite test also turns away NaN and infinity, which a division or a product on typed
    // values can yield.
    return std::isfinite(amount) && std::fabs(amount) <= kLargestAmount;
}
double HoldableOrZero(double amount) {
    return Holdable(amount) ? amount : 0.0;
}

// A unit lasts at least one second; a shorter one counts as 0.
double UnitSecondsValue(const QString& text) {
    const double value = NumberValue(text);
    return value >= 1.0 ? value : 0.0;
}

// The unit price is per unit and the band rates are per hour. Each has passed PriceValue, so none
// is negative or too large to hold.
struct Rates {
    double unitPrice;
    double bandA;
    double bandB;
};

Rates RatesOf(const SettingsRecord& settings) {
    return {PriceValue(settings.UnitPrice), PriceValue(settings.BandAHourlyRate),
            PriceValue(settings.BandBHourlyRate)};
}

// Band-B seconds of a split kept within the session, moved by the hour a
// daylight-saving change adds or takes away. The change falls in the
// night, which every tariff prices as band B.
double BandBWithinSession(double bandBSeconds, const SessionTimes& times) {
    // Both wall-clock readings are labelled UTC so that secsTo counts the plain difference between
    // the clock faces. If the clocks show 5 hours and the session lasted 4, the change is -3600
    // seconds.
    const QDateTime wallStart(times.startMoment.date(), times.startMoment.time(), Qt::UTC);
    const QDateTime wallEnd(times.endMoment.date(), times.endMoment.time(), Qt::UTC);
    const double change =
        static_cast<double>(times.durationSeconds) - static_cast<double>(wallStart.secsTo(wallEnd));
    // The clamp also catches a negative split, as when a session starts some seconds into the very
    // minute band A begins.
    return std::clamp(bandBSeconds + change, 0.0, static_cast<double>(times.durationSeconds));
}

// Band A gets whatever band B leaves, so the two parts add up to the session's duration.
double Mix(const SessionTimes& times, double bandBSeconds, const Rates& rates) {
    const double seconds = times.durationSeconds;
    const double bandB = BandBWithinSession(bandBSeconds, times);
    return (seconds - bandB) / 3600.0 * rates.bandA + bandB / 3600.0 * rates.bandB;
}

// The band amount before it is made whole units, for a session within one
// day; s and e are its start and end in hours.
double SameDayAmount(const SettingsRecord& settings, const SessionTimes& times,
                     const Rates& rates) {
    const double a0 = settings.Boundaries.A0;
    const double a1 = settings.Boundaries.A1;
    const double s = HoursOf(times.startHour, times.startMinute);
    const double e = HoursOf(times.endHour, times.endMinute);
    const double t = times.durationSeconds;
    const double startHour = NumberValue(times.startHour);
    const double startMinute = NumberValue(times.startMinute);
    const double startSecond = NumberValue(times.startSecond);
    const double endHour = NumberValue(times.endHour);
    const double endMinute = NumberValue(times.endMinute);
    const double endSecond = NumberValue(times.endSecond);
    // Seconds from the end of band A to the session's end. With a1 at 18.5 and an end at 19:05:10
    // this is ((19 - 18) * 60 + (5 - 30)) * 60 + 10 = 2110.
    const double fromA1ToEnd =
        ((endHour - WholeHours(a1)) * 60 + (endMinute - WholeMinutes(a1))) * 60 + endSecond;
    // Seconds from the session's start to the start of band A; meaningful only where the start is
    // not after a0.
    const double fromStartToA0 =
        ((WholeHours(a0) - startHour) * 60 + (WholeMinutes(a0) - startMinute)) * 60 - startSecond;

    // A start in the very minute of a0 does not match here. It goes to the branches below, where
    // its band-B part comes out as 0 or less and is clamped.
    if (a0 < s && s < a1) {
        if (e >= a1) {
            return Mix(times, fromA1ToEnd, rates);
        }
        // Seconds times an hourly rate over 36 gives hundredths: 600 seconds at 4.50 make 75, so
        // 0.75.
        return std::floor(t * rates.bandA / 36.0) / 100.0;
    }
    // The session began in band B before a0 and ended within band A.
    if (a0 <= e && e < a1) {
        return Mix(times, fromStartToA0, rates);
    }
    // Band A lies wholly inside the session, so there is a band-B part at each end.
    if (s <= a0 && e >= a1) {
        return Mix(times, fromStartToA0 + fromA1ToEnd, rates);
    }
    // What is left never touched band A.
    return std::floor(t * rates.bandB / 36.0) / 100.0;
}

// Every started unit is paid, and the first as the session starts. Where
// the price is so small that the units cannot be counted, the amount
// stands as it is.
double WholeUnits(double amount, double unitPrice) {
    // With a unit price of 0.25, an amount of 0.60 gives (2 + 1) * 0.25 = 0.75, and exactly 0.50
    // gives 0.75 too. The price must not be 0; ComputeBandCharge returns before that can happen.
    const double paid = (std::floor(amount / unitPrice) + 1) * unitPrice;
    return std::isfinite(paid) ? paid : amount;
}

// Rounded to hundredths, halves to the even neighbour.
double RoundedToHundredths(double amount) {
    return Holdable(amount) ? std::nearbyint(amount * 100.0) / 100.0 : 0.0;
}

double SameDayCharge(const SettingsRecord& settings, const SessionTimes& times,
                     const Rates& rates) {
    double amount = SameDayAmount(settings, times, rates);
    // The start weekday is enough, since start and end share one date here. The weekend amount
    // replaces the split altogether, band-A hours included.
    if (settings.WeekendsAtBandB && IsWeekend(times.startWeekday)) {
        amount = times.durationSeconds / 3600.0 * rates.bandB;
    }
    // No 16-bit limit on the hundredths: large amounts keep theirs exact.
    return RoundedToHundredths(WholeUnits(amount, rates.unitPrice));
}

double MultiDayCharge(const SettingsRecord& settings, const SessionTimes& times,
                      const Rates& rates) {
    const BandSeconds split = SplitMultiDay(settings, times);
    double amount = split.bandB / 3600.0 * rates.bandB + split.bandA / 3600.0 * rates.bandA;
    // Checked before the casts below, because converting a double that is NaN or out of range to
    // an integer is undefined.
    if (!Holdable(amount)) {
        return 0.0;
    }
    // Goes up to the next hundredth, even from an exact one: 1.25 becomes floor(126) / 100 = 1.26.
    amount = std::floor(amount * 100.0 + 1.0) / 100.0;
    // Both are held amounts, so their hundredths fit 64 bits.
    const auto hundredths = static_cast<qint64>(std::nearbyint(amount * 100.0));
    const auto unitHundredths = static_cast<qint64>(std::nearbyint(rates.unitPrice * 100.0));
    // An amount that is already a multiple of the unit stays, since WholeUnits would add one more.
    // At 0.25 a unit, 0.744 has become 0.75 and is kept, while 0.61 is raised to 0.75. A price
    // that rounds to 0 hundredths is tested first, as the remainder would divide by zero.
    if (unitHundredths == 0 || hundredths % unitHundredths != 0) {
        amount = WholeUnits(amount, rates.unitPrice);
    }
    return HoldableOrZero(amount);
}

// The whole days strictly between the start day and the end day, every
// day of a leap year counted.
qint64 WholeDaysBetween(const SessionTimes& times) {
    // Monday to Wednesday gives 2 - 1 = 1, and neighbouring days give 0.
    return times.startMoment.date().daysTo(times.endMoment.date()) - 1;
}

// Saturdays and Sundays among the whole days that follow the start day.
qint64 WeekendDaysAmong(int startWeekday, qint64 wholeDays) {
    // Each full week holds two weekend days whatever day it starts on, so only the remaining days
    // are looked at. From a Friday (6) with 9 whole days, one week gives 2, and days 8 and 9 map
    // to 7 and 1, which makes 4.
    qint64 count = wholeDays / 7 * 2;
    for (qint64 i = wholeDays / 7 * 7 + 1; i <= wholeDays; ++i) {
        if (IsWeekend(static_cast<int>((startWeekday - 1 + i) % 7) + 1)) {
            ++count;
        }
    }
    return count;
}

// Uses a decimal point in any locale and never an exponent. The rates stored this way are read
// back by PriceValue.
QString TwoDecimalText(double value) {
    return QString::number(value, 'f', 2);
}

// Amounts on the cost-test page: no sign blank, a zero before the point
// below 1, two decimals where there is one.
QString CostTestAmount(double amount) {
    QString text = amount == 0.0 ? QStringLiteral("0.0") : FormatAmount(amount).trimmed();
    if (text.startsWith(QLatin1Char('.'))) {
        text.prepend(QLatin1Char('0'));
    }
    // A single decimal gets a second one, so ".5" ends as "0.50" and the "0.0" above as "0.00". A
    // text without a point stays whole.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && text.size() - point - 1 == 1) {
        text += QLatin1Char('0');
    }
    return text;
}

std::optional<QDateTime> TypedMoment(const LocaleFormats& formats, const QString& separator,
                                     const QString& time, const QString& date) {
    const std::optional<QDate> day = formats.ParseDate(date);
    // The configured separator is tried first; a colon is accepted as well.
    std::optional<QTime> clock = ParseTimeText(time, separator);
    if (!clock) {
        clock = ParseTimeText(time, QStringLiteral(":"));
    }
    if (!day || !clock) {
        return std::nullopt;
    }
    return QDateTime(*day, *clock);
}

}  // namespace

double PriceValue(const QString& text) {
    const double value = MoneyValue(text);
    // NaN fails the first comparison, so it becomes 0 like a negative or oversized price.
    return value >= 0.0 && Holdable(value) ? value : 0.0;
}

// "8:30" becomes 8.5; seconds in the text are not used. The limit of 24 is allowed, so band A can
// last to the end of the day.
BandBoundaries LoadBandBoundaries(const QString& bandAStart, const QString& bandBStart,
                                  const QString& timeSeparator) {
    auto hoursOf = [&timeSeparator](const QString& text) {
        const TimeOfDayText parts = SplitTimeOfDay(text, timeSeparator);
        return NumberValue(parts.hours) + NumberValue(parts.minutes) / 60.0;
    };
    // A boundary lies within the day; any other counts as 0.
    auto boundaryOf = [&hoursOf](const QString& text) {
        const double hours = hoursOf(text);
        return hours >= 0.0 && hours <= 24.0 ? hours : 0.0;
    };
    return {boundaryOf(bandAStart), boundaryOf(bandBStart)};
}

double ComputeHourlyRate(const QString& unitPrice, const QString& secondsPerUnit) {
    const double seconds = UnitSecondsValue(secondsPerUnit);
    // Also keeps the division below from dividing by zero.
    if (seconds == 0.0) {
        return 0.0;
    }
    // Rounded to hundredths: a unit of 0.06 lasting 60 seconds gives 0.06 / 60 * 3600 = 3.60 an
    // hour.
    return HoldableOrZero(std::floor(PriceValue(unitPrice) / seconds * 3600.0 * 100.0 + 0.5) /
                          100.0);
}

// The inverse of ComputeHourlyRate: 0.06 a unit at 3.60 an hour gives 60 seconds. The result is 0
// when no length can be worked out.
int ComputeSecondsPerUnit(const QString& unitPrice, const QString& hourlyRate) {
    const double rate = PriceValue(hourlyRate);
    if (rate <= 0.0) {
        return 0;
    }
    // A unit longer than a whole number holds is no unit the dialog can
    // show.
    const double seconds = std::nearbyint(PriceValue(unitPrice) / rate * 3600.0);
    return seconds <= std::numeric_limits<int>::max() ? static_cast<int>(seconds) : 0;
}

// Must run again whenever the unit price, the seconds per unit or the band times change: the
// charge functions read only the boundaries and hourly rates stored here, not the texts they come
// from.
void DeriveRateValues(SettingsRecord& settings, const QString& timeSeparator) {
    settings.Boundaries =
        LoadBandBoundaries(settings.BandAStart, settings.BandBStart, timeSeparator);
    settings.BandAHourlyRate =
        TwoDecimalText(ComputeHourlyRate(settings.UnitPrice, settings.BandASecondsPerUnit));
    settings.BandBHourlyRate =
        TwoDecimalText(ComputeHourlyRate(settings.UnitPrice, settings.BandBSecondsPerUnit));
}

double ComputeBandCharge(const SettingsRecord& settings, const SessionTimes& times) {
    const Rates rates = RatesOf(settings);
    // No unit price means no band charge, and WholeUnits would divide by zero.
    if (rates.unitPrice == 0.0) {
        return 0.0;
    }
    // A session of 0 seconds, which an end before the start also counts
    // as, costs its first unit.
    if (times.durationSeconds <= 0) {
        return RoundedToHundredths(WholeUnits(0.0, rates.unitPrice));
    }
    // Crossing midnight is what counts, not length: ten minutes from 23:55 take the multi-day way,
    // because the same-day comparison needs both times on one day.
    if (times.startMoment.date() != times.endMoment.date()) {
        return MultiDayCharge(settings, times, rates);
    }
    return SameDayCharge(settings, times, rates);
}

// Adds up band-B hours (ob) day by day; band A is the rest of the duration. With band A from 8 to
// 18, Monday 17:30:20 to Wednesday 07:15:10 gives 14 for Tuesday, 6 for Monday and 7.25 for
// Wednesday, so 98100 seconds. The 10 end seconds make 98110, which leaves 37780 of the 135890 for
// band A.
BandSeconds SplitMultiDay(const SettingsRecord& settings, const SessionTimes& times) {
    const double a0 = settings.Boundaries.A0;
    const double a1 = settings.Boundaries.A1;
    const double s = HoursOf(times.startHour, times.startMinute);
    const double e = HoursOf(times.endHour, times.endMinute);
    const auto wholeDays = static_cast<double>(WholeDaysBetween(times));

    double ob = wholeDays * (24 - a1 + a0);
    if (settings.WeekendsAtBandB) {
        // The line above already counted these days' band-B hours; adding the band-A hours brings
        // each to 24.
        ob += static_cast<double>(WeekendDaysAmong(times.startWeekday, WholeDaysBetween(times))) *
              (a1 - a0);
        // Adds only the band-A hours the session covers on a weekend start day, as the band-B
        // hours follow further down. From Saturday 16:00, with band A from 8 to 18, this adds 2
        // and the later step 6, together the 8 hours to midnight.
        if (IsWeekend(times.startWeekday)) {
            if (a0 <= s && s < a1) {
                ob += a1 - s;
            } else if (s < a0) {
                ob += a1 - a0;
            }
        }
        if (IsWeekend(times.endWeekday)) {
            if (e >= a1) {
                ob += a1 - a0;
            } else if (e > a0) {
                ob += e - a0;
            }
        }
    }
    // Band-B hours from the start to midnight.
    if (s >= a1) {
        ob += 24 - s;
    } else if (s >= a0) {
        ob += 24 - a1;
    } else {
        ob += (a0 - s) + (24 - a1);
    }
    // Band-B hours from midnight to the end.
    if (e >= a1) {
        ob += a0 + (e - a1);
    } else if (e >= a0) {
        ob += a0;
    } else {
        ob += e;
    }

    double bandBSeconds = ob * 3600.0;
    // The hours above begin at the full minute, so a start in band B has its seconds taken off,
    // and an end in band B has them added below.
    if (s < a0 || s >= a1) {
        bandBSeconds -= NumberValue(times.startSecond);
    }
    if (e < a0 || e >= a1) {
        bandBSeconds += NumberValue(times.endSecond);
    }
    bandBSeconds = BandBWithinSession(bandBSeconds, times);
    return {bandBSeconds, times.durationSeconds - bandBSeconds};
}

// A started hundredth is paid in full: 95 seconds at 3.60 give floor(9.5) + 1 = 10 hundredths.
// With a rate set, even 0 seconds cost 0.01; a negative duration counts as 0.
QString ComputeHourlyCharge(const SettingsRecord& settings, qint32 seconds) {
    const double rate = PriceValue(settings.TimeRate);
    double hundredths = std::floor(rate * qMax(seconds, 0) / 36.0);
    if (rate > 0.0) {
        ++hundredths;
    }
    return FormatAmount(HoldableOrZero(hundredths / 100.0));
}

quint64 PricedBytes(const SettingsRecord& settings, const DataVolume& volume) {
    if (settings.DataPriceReceivedOnly) {
        return volume.received;
    }
    // Two counts that together pass what 64 bits hold price beyond any
    // amount the program holds all the same.
    const quint64 most = std::numeric_limits<quint64>::max();
    // Compared by subtraction, since the sum itself would wrap around before it could be tested.
    return volume.sent > most - volume.received ? most : volume.received + volume.sent;
}

std::optional<double> ComputeDataCharge(const SettingsRecord& settings,
                                        const std::optional<DataVolume>& volume) {
    const double price = PriceValue(settings.DataPrice);
    // No value means that data is not priced or was not counted, which callers keep apart from a
    // charge of 0.
    if (price == 0.0 || !volume) {
        return std::nullopt;
    }
    // Whole numbers throughout, so that a megabyte at 0.07 costs 0.07 and
    // not the hundredth more that binary noise above it would start: the
    // price in millionths, the charge in hundredths rounded up.
    __extension__ using Wide = unsigned __int128;
    // A price that rounds to 0 millionths still yields a charge, of 0.
    const auto priceMillionths = static_cast<Wide>(std::nearbyint(price * 1e6));
    const Wide bytes = PricedBytes(settings, *volume);
    // Dividing by the bytes of a megabyte gives millionths, and by 10000 more gives hundredths.
    // One megabyte at 0.07 is 70000 * 1048576 / this = 7 with no remainder; one byte more makes it
    // 8.
    constexpr Wide kMillionthBytesPerHundredth = Wide{1024 * 1024} * 10000;
    // At 70000 millionths, 64 bits would overflow from about 263 million million bytes on, hence
    // the wide type.
    const Wide priced = priceMillionths * bytes;
    const Wide hundredths =
        priced / kMillionthBytesPerHundredth + (priced % kMillionthBytesPerHundredth != 0 ? 1 : 0);
    const auto largest = static_cast<Wide>(std::nearbyint(kLargestAmount * 100.0));
    if (hundredths > largest) {
        return 0.0;
    }
    return static_cast<double>(static_cast<qint64>(hundredths)) / 100.0;
}

double TotalCharge(double bandAmount, const QString& hourlyAmount, double dataAmount) {
    // The hourly part arrives as the text ComputeHourlyCharge made. A sum too large to hold
    // becomes 0.
    return HoldableOrZero(bandAmount + NumberValue(hourlyAmount) + dataAmount);
}

RunningMeter::RunningMeter(ShowText showRunningCharge, PlayCoin playCoin)
    : showRunningCharge_(std::move(showRunningCharge)), playCoin_(std::move(playCoin)) {}

// Works out the charges afresh at each call and remembers only the last band amount and text, to
// tell whether anything changed. The text is returned even when it is the same as before, and is
// empty when there is nothing to charge by.
QString RunningMeter::UpdateRunningCharge(const SettingsRecord& settings, const SessionTimes& times,
                                          const std::optional<DataVolume>& volume) {
    const double band = ComputeBandCharge(settings, times);
    const QString hourly = ComputeHourlyCharge(settings, times.durationSeconds);
    const std::optional<double> data = ComputeDataCharge(settings, volume);
    const bool timeRate = PriceValue(settings.TimeRate) != 0.0;
    const bool unitPrice = PriceValue(settings.UnitPrice) != 0.0;
    QString text;
    if (data || (timeRate && unitPrice)) {
        // Cut to hundredths after a tiny allowance for binary noise: 0.29 * 100 comes out just
        // under 29 and would otherwise show as .28.
        text = RunningChargeText(
            std::floor(TotalCharge(band, hourly, data.value_or(0.0)) * 100.0 + 1e-9) / 100.0);
    } else if (timeRate) {
        text = hourly;
    } else if (unitPrice) {
        text = RunningChargeText(band);
    }
    // The band amount moves in units, so the coin follows the units and not the hourly or data
    // charge.
    if (band != previousBand_ && unitPrice && playCoin_) {
        playCoin_();
    }
    if (text != previousText_ && showRunningCharge_) {
        showRunningCharge_(text);
    }
    // Stored only after both comparisons, which need the values of the previous call.
    previousBand_ = band;
    previousText_ = text;
    return text;
}

QString RunningChargeText(double amount) {
    QString text = FormatAmount(amount);
    // The blank has to go first, or the test for a leading zero would not match: " 0.35" becomes
    // "0.35" and then ".35".
    if (text.startsWith(QLatin1Char(' '))) {
        text.remove(0, 1);
    }
    if (text.startsWith(QStringLiteral("0."))) {
        text.remove(0, 1);
    }
    return text;
}

// A blank entry succeeds with no volume, while one that is unreadable, negative or too large
// returns false. The typed amount counts as received, so it is priced even when sent data is free.
bool ReadCostTestVolume(const QString& megabytes, std::optional<DataVolume>* volume) {
    volume->reset();
    if (megabytes.trimmed().isEmpty()) {
        return true;
    }
    const std::optional<double> value = ReadAmountText(megabytes);
    if (!value || *value < 0.0) {
        return false;
    }
    const double bytes = std::nearbyint(*value * 1024.0 * 1024.0);
    // 2^64: the first count that 64 bits do not hold.
    if (!(bytes < 18446744073709551616.0)) {
        return false;
    }
    *volume = DataVolume{static_cast<quint64>(bytes), 0};
    return true;
}

QString RunCostTest(const CostTestContext& run, const QString& startTime, const QString& startDate,
                    const QString& endTime, const QString& endDate, const QString& megabytes) {
    const MessageCatalogue& messages = run.messages;
    const std::optional<QDateTime> start =
        TypedMoment(run.formats, run.timeSeparator, startTime, startDate);
    const std::optional<QDateTime> end =
        TypedMoment(run.formats, run.timeSeparator, endTime, endDate);
    std::optional<DataVolume> volume;
    // An empty report tells the caller that one of the entries could not be read.
    if (!start || !end || !ReadCostTestVolume(megabytes, &volume)) {
        return {};
    }
    SessionTimes times;
    FillStartFields(times, StartBefore(start->date(), start->time(), *end), run.formats);
    FillEndFields(times, *end, run.formats);
    // The duration needs the start and end fields filled in first.
    ComputeDuration(times);
    if (EndsBeforeStart(times)) {
        return messages[kMsgEndBeforeStart];
    }

    const SettingsRecord& settings = run.settings;
    const double band = ComputeBandCharge(settings, times);
    const QString hourly = ComputeHourlyCharge(settings, times.durationSeconds);
    const std::optional<double> data = ComputeDataCharge(settings, volume);
    // Rounded to the nearest hundredth, where the running meter cuts instead.
    const double total =
        std::floor(TotalCharge(band, hourly, data.value_or(0.0)) * 100.0 + 0.5) / 100.0;
    const QString currency = QLatin1Char(' ') + settings.CurrencyName;
    const bool datesDiffer = start->date() != end->date();

    QString report = messages[kMsgCostFrom] + startTime;
    if (datesDiffer) {
        report += messages[kMsgOn] + startDate;
    }
    report += messages[kMsgTo] + endTime;
    if (datesDiffer) {
        report += messages[kMsgOn] + endDate;
    }
    report += QLatin1Char('\n') + messages[kMsgCostDuration] +
              FormatDuration(messages, times.durationSeconds);
    report += QLatin1Char('\n') + messages[kMsgBandCharge] + kLabelEquals + CostTestAmount(band) +
              currency + QLatin1Char('\n');
    QStringList charges;
    // The hourly line appears only above 0, but the data line whenever data was priced, even at
    // 0.00.
    if (NumberValue(hourly) > 0.0) {
        charges.append(messages[kMsgHourlyCharge] + kLabelEquals + hourly + currency);
    }
    if (data) {
        charges.append(messages[kMsgDataChargeLabel] + kLabelEquals + CostTestAmount(*data) +
                       currency);
    }
    report += charges.join(QLatin1Char('\n'));
    report += QLatin1Char('\n') + messages[kMsgCostTotal] + CostTestAmount(total) + currency;
    return report;
}

}  // namespace wendmark
