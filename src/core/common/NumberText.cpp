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

}  // namespace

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
