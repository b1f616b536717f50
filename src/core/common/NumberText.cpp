// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/NumberText.h"

#include <cmath>

namespace wendmark {
namespace {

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
        if (ch.unicode() >= '0' && ch.unicode() <= '9') {
            ++digits;
        } else if (IsDecimalSign(ch) && signs == 0) {
            ++signs;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return compact.isEmpty() ? std::optional<double>(0.0) : std::nullopt;
    }
    return MoneyValue(compact);
}

QString StoredAmountText(const QString& text) {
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
    return ok && std::isfinite(value) ? value : 0.0;
}

}  // namespace wendmark
