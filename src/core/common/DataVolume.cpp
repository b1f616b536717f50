// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/DataVolume.h"

#include <QStringList>

#include <limits>

namespace wendmark {
namespace {

constexpr quint64 kMebibyte = 1024 * 1024;
constexpr qsizetype kMostDigits = 20;

}  // namespace

std::optional<quint64> DecimalCount(QStringView text) {
    if (text.isEmpty() || text.size() > kMostDigits) {
        return std::nullopt;
    }
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        const auto digit = static_cast<quint64>(c.unicode() - '0');
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

QString MegabyteText(quint64 bytes) {
    // Tenths of a mebibyte, rounded half up, in whole numbers: no double
    // loses the count's last digits on the way.
    const quint64 tenths =
        (bytes / kMebibyte) * 10 + ((bytes % kMebibyte) * 10 + kMebibyte / 2) / kMebibyte;
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

std::optional<DataVolume> ParseByteCounts(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const std::optional<quint64> received = DecimalCount(parts[0]);
    const std::optional<quint64> sent = DecimalCount(parts[1]);
    if (!received || !sent) {
        return std::nullopt;
    }
    return DataVolume{*received, *sent};
}

}  // namespace wendmark
