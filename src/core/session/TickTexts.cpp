// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/TickTexts.h"

#include <cmath>

#include "core/charges/ChargeEngine.h"
#include "core/common/NumberText.h"

namespace wendmark {
namespace {

// Turns a session's seconds and its running charge into the strings that a watch displays.
// SplitElapsed comes first: its parts go to ElapsedText and StopwatchText, which differ in how
// they write the hours and share TimeTail for the ending. The charge takes its own path, from a
// number text through hundredths to a signed string. No state is kept between calls.
QString Padded(qint32 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString TimeTail(const ElapsedParts& parts, const ClockTextStyle& style) {
    if (style.showSeconds) {
        return TwoDigitPiece(parts.seconds, style.separator);
    }
    return QLatin1Char(' ') + style.hoursWord;
}

}  // namespace

ElapsedParts SplitElapsed(qint32 seconds) {
    const qint32 span = qMax(seconds, 0);
    // Hours are not wrapped at a day: 3907 seconds give 65 minutes, so 1:05:07, and 90000 seconds
    // give 25 hours.
    const qint32 totalMinutes = span / 60;
    return ElapsedParts{totalMinutes / 60, totalMinutes % 60, span % 60};
}

QString TwoDigitPiece(qint32 value, const QString& separator) {
    return separator + Padded(value % 100, 2);
}

QString ElapsedText(const ElapsedParts& parts, const ClockTextStyle& style) {
    return QString::number(parts.hours) + TwoDigitPiece(parts.minutes, style.separator) +
           TimeTail(parts, style);
}

QString StopwatchText(const ElapsedParts& parts, const ClockTextStyle& style) {
    return Padded(parts.hours, 2) + TwoDigitPiece(parts.minutes, style.separator) +
           TimeTail(parts, style);
}

QString StopwatchStartText(const ClockTextStyle& style) {
    return QStringLiteral(" 0") + TwoDigitPiece(0, style.separator) + TimeTail({}, style);
}

QString ChargeAmountText(const QString& runningText) {
    // A text that is no amount the program holds shows as 0.
    double amount = NumberValue(runningText);
    if (std::fabs(amount) > kLargestAmount) {
        amount = 0.0;
    }
    // Works in whole hundredths from here on. The 1e-9 lifts products that binary fractions leave
    // just under a half: 1.005 * 100 comes out slightly below 100.5, yet must give 101.
    const auto hundredths = static_cast<qint64>(std::floor(amount * 100.0 + 0.5 + 1e-9));
    const QChar sign = hundredths < 0 ? QLatin1Char('-') : QLatin1Char(' ');
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    const qint64 whole = magnitude / 100;
    const qint64 cents = magnitude % 100;
    if (cents == 0) {
        return sign + QString::number(whole);
    }
    const QString decimals = QLatin1Char('.') + Padded(static_cast<qint32>(cents), 2);
    // Here the "0" takes the sign place, so the width stays the same: 0.05 gives "0.05", while
    // -0.05 gives "-.05".
    if (whole == 0 && hundredths > 0) {
        return QLatin1Char('0') + decimals;
    }
    return sign + (whole == 0 ? QString() : QString::number(whole)) + decimals;
}

bool NoRatesSet(const SettingsRecord& settings) {
    return PriceValue(settings.UnitPrice) == 0.0 && PriceValue(settings.TimeRate) == 0.0 &&
           PriceValue(settings.DataPrice) == 0.0;
}

}  // namespace wendmark
