// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <optional>

namespace wendmark {

class MessageCatalogue;

// The number a text begins with: blanks are ignored, "." is the decimal
// point, a text that does not begin with a number gives 0.
double NumberValue(const QString& text);
// An amount of money, typed or stored: NumberValue, with the decimal sign
// of any locale ("0,15" in de_DE, "0٫15" in ar_EG) taken for the point.
double MoneyValue(const QString& text);
// The amount that a text is, when the whole text is one: blanks ignored, a
// sign, digits and one decimal sign of any locale; an empty text is 0.
// Empty when the text is no number ("abc", "1.234,5", "0.15 EUR").
std::optional<double> ReadAmountText(const QString& text);
// An amount's text as the settings file stores it, which every locale
// reads back: the decimal sign written as "."; any other text unchanged.
QString StoredAmountText(const QString& text);

// A whole number in decimal with a blank in place of the sign of a
// non-negative value, as the log and the settings files write them (" 30").
QString SignedNumberText(qint64 value);

// " 1 hr 2 min and 5 sec" for 3725 seconds, in the catalogue's words; empty
// for 0 seconds.
QString FormatDuration(const MessageCatalogue& messages, qint32 seconds);

// The largest amount the program holds and writes: its hundredths take 15
// significant digits, which a double keeps exactly and 64 bits hold many
// times over.
inline constexpr double kLargestAmount = 9999999999999.99;

// An amount as the log writes it, with 15 significant digits at most so no
// binary noise shows: a blank in place of the sign of a
// non-negative value, no zero before the point except below 1 ("0.05"),
// two decimals where there is one (" 12.50"), none for whole amounts (" 12").
// An amount beyond kLargestAmount, like one that is no number, is written as
// 0.
QString FormatAmount(double amount);

}  // namespace wendmark
