// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// The rules by which the configuration dialog's fields change: the spin
// arrows' steps and what leaving a field does to it. Amounts are read with
// MoneyValue (a decimal comma counts), other numbers with NumberValue; the
// arrows take a text that is no number for 0, and saving it is refused
// (CollectDialog).

// How a money field stops at its lower end: a price (unit price, time
// rate) never goes below 0.00; an hourly rate also drops to 0.00 when a
// whole-unit step down leaves less than 1 or any step leaves less than 0.01.
enum class MoneyKind { Price, HourlyRate };

// A money amount without a sign blank, with a "0" before the point below 1
// and at least two decimals: 0.5 gives "0.50", 12 gives "12.00".
QString MoneyText(double amount);

QString SpinMoney(const QString& text, double step, MoneyKind kind);
// A whole number stepped by `delta` and kept between `lowest` and `highest`.
QString SpinWhole(const QString& text, int delta, int lowest, int highest);
// The whole-number fields hold 0 to 999: a seconds-per-unit field keeps only
// three characters when it is left, so an arrow past 999 would price the
// band at nothing.
inline constexpr int kMostInWholeField = 999;
// A data allowance reaches terabytes, past the sixteen bits of the other
// whole numbers; a billing period begins on a day of the month.
inline constexpr int kMostMegabytes = 99999999;
inline constexpr int kLastBillingDay = 31;

// A time of day in the form hours, separator, two-digit minutes, the hours
// without a leading zero (0:00 to 23:59). The minute arrow wraps 59 and 00
// without touching the hour; the hour arrow wraps 23 and 0. A text longer
// than five characters first loses its leading ones ("123:45" is "23:45").
enum class TimePart { Minute, Hour };
QString SpinTime(const QString& text, TimePart part, int delta, const QString& timeSeparator);

// Leaving a seconds-per-unit field: only its last three characters stay.
QString KeepLastThree(const QString& text);
// The hourly rate shown beside a seconds-per-unit field, two decimals.
QString HourlyRateText(const QString& unitPrice, const QString& secondsPerUnit);
// The seconds per unit that an hourly rate gives.
QString SecondsPerUnitText(const QString& unitPrice, const QString& hourlyRate);

// A rate text as the dialog shows it: one decimal digit gets a second "0".
QString PadOneDecimal(const QString& text);

// True when the file name part of the path (after its last "/") holds a
// ".": folders with dots in their names are common here and say nothing
// about the file's extension.
bool NameHasDot(const QString& path);

// A path that ends in `extension` (".log"), compared without regard to
// case; otherwise the extension is completed: "log" after a name that holds
// a "." already, ".log" after one that does not.
QString CompleteExtension(const QString& path, const QString& extension);

// Leaving the log file field: the extension completed and a bare name put
// in the program folder. The name is kept whole, however long.
QString LogPathRule(const QString& text, const QString& programFolder);

// Leaving a sound field: a name completed with ".wav" that names an
// existing sound file, or the empty text when there is none.
QString SoundFieldRule(const QString& text, const QString& programFolder);

}  // namespace wendmark

namespace wendmark {

// A settings file named without a folder is one of the program folder's.
QString SettingsPathRule(const QString& path, const QString& programFolder);

}  // namespace wendmark
