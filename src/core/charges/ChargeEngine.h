// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/common/DataVolume.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/common/SettingsRecord.h"

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;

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

// The bytes of a session that its data is priced by: received and sent,
// or received alone.
quint64 PricedBytes(const SettingsRecord& settings, const DataVolume& volume);

// The charge for a session's data: the price of a megabyte (1,048,576
// bytes) for each megabyte counted, a started hundredth paid. Nothing when
// the price is 0 or the bytes are not known, so that no data charge is
// shown; 0, as for the other charges, when it is larger than the program
// holds.
std::optional<double> ComputeDataCharge(const SettingsRecord& settings,
                                        const std::optional<DataVolume>& volume);

// The charges of a session added up: the band amount, the hourly amount and
// the data amount, whichever are charged.
double TotalCharge(double bandAmount, const QString& hourlyAmount, double dataAmount = 0.0);

// The live meter of a running session. It remembers the previous tick so
// that the display changes and the coin sounds only when the charge moves.
class RunningMeter {
  public:
    using ShowText = std::function<void(const QString&)>;
    using PlayCoin = std::function<void()>;

    RunningMeter(ShowText showRunningCharge, PlayCoin playCoin);

    // One tick: the end fields and the duration of `times` are "now", and
    // `volume` is what the link has moved so far, where that is known.
    // Returns the running text.
    QString UpdateRunningCharge(const SettingsRecord& settings, const SessionTimes& times,
                                const std::optional<DataVolume>& volume = std::nullopt);
    // The running text of the last tick, for a display that opens later.
    const QString& LastText() const { return previousText_; }

  private:
    ShowText showRunningCharge_;
    PlayCoin playCoin_;
    double previousBand_ = 0.0;
    QString previousText_;
};

// The running text: a number without a sign blank or a zero before the
// decimal point, two decimals when it has one (0.5 gives .50).
QString RunningChargeText(double amount);

// The volume typed on the cost-test page, in megabytes of 1,048,576 bytes
// (a decimal comma counts), as bytes received; nothing for an empty text.
// False for a text that is no volume: negative, no number, or more bytes
// than a count holds.
[[nodiscard]] bool ReadCostTestVolume(const QString& megabytes, std::optional<DataVolume>* volume);

// The report of the cost-test page for typed start and end times
// ("h:mm:ss"), dates and a volume in megabytes (empty for none). Empty when
// a time, a date or the volume cannot be read; when the end lies before the
// start, the report says so and prices nothing.
// What pricing typed times uses of the run: the rates, the report's texts and
// how the user types times and dates.
struct CostTestContext {
    const SettingsRecord& settings;
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
    const QString& timeSeparator;
};
QString RunCostTest(const CostTestContext& run, const QString& startTime, const QString& startDate,
                    const QString& endTime, const QString& endDate, const QString& megabytes);

}  // namespace wendmark
