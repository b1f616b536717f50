// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <functional>

#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/common/SettingsRecord.h"

namespace wendmark {

struct Program;

// A unit price or a rate of the settings as a number: a price is never
// negative and never more than the program writes, so a value outside
// counts as 0, as a text that is no number does.
double PriceValue(const QString& text);

// The band-A start and end ("8:00", or "8" for 8:00) as hours.
BandBoundaries LoadBandBoundaries(const QString& bandAStart, const QString& bandBStart,
                                  const QString& timeSeparator);
// The cost of one hour at a unit price and a unit length in seconds, rounded
// half up to hundredths; 0 when the unit length is 0.
double ComputeHourlyRate(const QString& unitPrice, const QString& secondsPerUnit);
// The unit length that gives an hourly rate, rounded halves to even; 0 when
// the rate is not positive.
int ComputeSecondsPerUnit(const QString& unitPrice, const QString& hourlyRate);
// Fills the band boundaries and both band hourly rates from the settings.
void DeriveRateValues(SettingsRecord& settings, const QString& timeSeparator);

struct BandSeconds {
    double bandB = 0.0;
    double bandA = 0.0;
};

// The telephone charge of a session: every started unit is paid. Prices,
// rates and unit lengths of the settings outside what makes sense (a
// negative price, a unit shorter than a second, an amount larger than the
// program writes) count as 0, as texts that are no numbers do.
double ComputeBandCharge(const SettingsRecord& settings, const SessionTimes& times);
// How the seconds of a session that spans midnight fall into the two bands.
BandSeconds SplitMultiDay(const SettingsRecord& settings, const SessionTimes& times);
// The access charge for a number of seconds, as an amount text; a started
// hundredth is paid.
QString ComputeHourlyCharge(const SettingsRecord& settings, qint32 seconds);

// Band amount and hourly amount together: their sum when both are non-zero,
// else whichever is non-zero.
double TotalCharge(double bandAmount, const QString& hourlyAmount);

// The live meter of a running session. It remembers the previous tick so
// that the display changes and the coin sounds only when the charge moves.
class RunningMeter {
  public:
    using ShowText = std::function<void(const QString&)>;
    using PlayCoin = std::function<void()>;

    RunningMeter(ShowText showRunningCharge, PlayCoin playCoin);

    // One tick: the end fields and the duration of `times` are "now".
    // Returns the running text.
    QString UpdateRunningCharge(const SettingsRecord& settings, const SessionTimes& times);

  private:
    ShowText showRunningCharge_;
    PlayCoin playCoin_;
    double previousBand_ = 0.0;
    QString previousText_;
};

// The running text: a number without a sign blank or a zero before the
// decimal point, two decimals when it has one (0.5 gives .50).
QString RunningChargeText(double amount);

// The report of the cost-test page for typed start and end times
// ("h:mm:ss") and dates. Empty when a time or a date cannot be read; when
// the end lies before the start, the report says so and prices nothing.
QString RunCostTest(const Program& program, const QString& startTime, const QString& startDate,
                    const QString& endTime, const QString& endDate);

}  // namespace wendmark
