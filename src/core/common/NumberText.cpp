// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/NumberText.h"

#include <cmath>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"

namespace wendmark {
namespace {

// A double holds 15 significant decimal digits for sure; the digits beyond
// them are binary noise (21 * 0.15 is 3.1500000000000004).
constexpr int kSignificantDigits = 15;

// Expects a finite, non-negative magnitude. FormatAmount caps it at 13 whole digits, so at least
// two decimals are asked for and there is a point to stop the trimming of zeros: 100 goes from
// "100.000000000000" to "100." to "100".
QString DecimalText(double magnitude) {
    const qsizetype wholeDigits =
        magnitude < 1.0 ? 0 : QString::number(std::floor(magnitude), 'f', 0).size();
    QString text = QString::number(
        magnitude, 'f', static_cast<int>(qMax<qsizetype>(0, kSignificantDigits - wholeDigits)));
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // Zero has already shrunk to "0" here and keeps its digit, while 0.05 becomes ".05";
    // FormatAmount relies on both forms.
    if (text.startsWith(QStringLiteral("0."))) {
        text.remove(0, 1);
    }
    return text;
}

// Only these four count: a no-break space between digits makes ReadAmountText refuse the text and
// NumberValue stop there.
bool IsBlank(QChar ch) {
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') ||
           ch == QLatin1Char('\r');
}

// The decimal signs of every locale Qt knows.
bool IsDecimalSign(QChar ch) {
    return ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QChar(0x066B);
}

// The text with the first decimal sign of another locale written as ".",
// unless a "." comes first.
QString WithDecimalPoint(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsDecimalSign(text.at(i))) {
            QString pointed = text;
            pointed[i] = QLatin1Char('.');
            return pointed;
        }
    }
    return text;
}

}  // namespace

double MoneyValue(const QString& text) {
    // Only the first sign is rewritten, so "1.234,5" stays as it is and reads as 1.234;
    // ReadAmountText refuses such a text.
    return NumberValue(WithDecimalPoint(text));
}

std::optional<double> ReadAmountText(const QString& text) {
    QString compact;
    for (QChar ch : text) {
        if (!IsBlank(ch)) {
            compact += ch;
        }
    }
    qsizetype i = 0;
    if (i < compact.size() &&
        (compact.at(i) == QLatin1Char('-') || compact.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    qsizetype digits = 0;
    qsizetype signs = 0;
    for (; i < compact.size(); ++i) {
        const QChar ch = compact.at(i);
        // Only ASCII digits pass, the same ones NumberValue reads, so an accepted text is not cut
        // short there.
        if (ch.unicode() >= '0' && ch.unicode() <= '9') {
            ++digits;
        } else if (IsDecimalSign(ch) && signs == 0) {
            ++signs;
        } else {
            return std::nullopt;
        }
    }
    // Blanks alone count as empty and give 0, but a lone "-" or "," is refused.
    if (digits == 0) {
        return compact.isEmpty() ? std::optional<double>(0.0) : std::nullopt;
    }
    return MoneyValue(compact);
}

QString StoredAmountText(const QString& text) {
    // This tests whether there is an amount, not its value, so "0" counts as one. Blanks stay in
    // the result.
    return ReadAmountText(text) ? WithDecimalPoint(text) : text;
}

QString SignedNumberText(qint64 value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

double NumberValue(const QString& text) {
    QString compact;
    for (QChar ch : text) {
        if (!IsBlank(ch)) {
            compact += ch;
        }
    }
    qsizetype i = 0;
    auto digitsFrom = [&compact](qsizetype at) {
        qsizetype end = at;
        // isDigit also accepts digits of other scripts, hence the ASCII limit.
        while (end < compact.size() && compact.at(end).isDigit() &&
               compact.at(end).unicode() < 128) {
            ++end;
        }
        return end;
    };
    if (i < compact.size() &&
        (compact.at(i) == QLatin1Char('-') || compact.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    qsizetype end = digitsFrom(i);
    if (end < compact.size() && compact.at(end) == QLatin1Char('.')) {
        end = digitsFrom(end + 1);
    }
    // An exponent counts only when digits follow it.
    if (end < compact.size() && QStringLiteral("eEdD").contains(compact.at(end))) {
        qsizetype exponent = end + 1;
        if (exponent < compact.size() && (compact.at(exponent) == QLatin1Char('-') ||
                                          compact.at(exponent) == QLatin1Char('+'))) {
            ++exponent;
        }
        const qsizetype exponentEnd = digitsFrom(exponent);
        if (exponentEnd > exponent) {
            compact[end] = QLatin1Char('e');
            end = exponentEnd;
        }
    }
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    // A lone sign or point fails to convert and an exponent such as "1e999" overflows; both give
    // 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString FormatDuration(const MessageCatalogue& messages, qint32 seconds) {
    const qint32 sec = seconds % 60;
    const qint32 min = (seconds / 60) % 60;
    const qint32 hours = (seconds / 3600) % 24;
    const qint32 days = seconds / 86400;
    auto part = [&messages](qint32 value, int unit) {
        // The blank that SignedNumberText puts before a non-negative number also separates the
        // parts.
        return SignedNumberText(value) + QLatin1Char(' ') + messages[unit];
    };
    QString text;
    if (days != 0) {
        text += part(days, kMsgDays);
    }
    if (hours != 0) {
        text += part(hours, kMsgHours);
    }
    if (min != 0) {
        text += part(min, kMsgMinutes);
    }
    // The "and" needs hours, minutes and seconds together: 65 seconds give two parts without it.
    if (sec != 0 && min != 0 && hours != 0) {
        text += QLatin1Char(' ') + messages[kMsgAnd];
    }
    if (sec != 0) {
        text += part(sec, kMsgSeconds);
    }
    return text;
}

QString FormatAmount(double amount) {
    // A NaN compares false with the limit, so it needs the check of its own.
    if (!std::isfinite(amount) || std::fabs(amount) > kLargestAmount) {
        amount = 0.0;
    }
    const QString digits = DecimalText(std::fabs(amount));
    // Compares the text, not the amount, so a tiny negative that rounds to zero loses its minus
    // too.
    if (digits == QStringLiteral("0")) {
        return QStringLiteral(" 0");
    }
    QString text = (amount < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
    // The zero takes the place of the blank, " .05" becoming "0.05"; a negative amount keeps its
    // sign, as in "-.05".
    if (amount > 0 && amount < 1) {
        text = QLatin1Char('0') + text.mid(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Without a point this is the whole length, at least 2 with the sign, so " 5" gets no extra
    // zero.
    const qsizetype decimals = point < 0 ? text.size() : text.size() - point - 1;
    if (decimals == 1) {
        text += QLatin1Char('0');
    }
    return text;
}

}  // namespace wendmark
