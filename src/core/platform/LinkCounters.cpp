// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/LinkCounters.h"

#include <QFile>

#include <limits>

namespace wendmark {
namespace {

// No counter holds more than twenty digits.
constexpr qint64 kMostCounterBytes = 32;
constexpr qsizetype kMostInterfaceName = 15;
// The largest 64-bit count, 18446744073709551615, has twenty digits.
constexpr qsizetype kMostDigits = 20;

std::optional<quint64> ReadCounterFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // A longer file is cut at 32 bytes, which still leaves more than twenty characters, so it is
    // refused instead of read as a smaller number.
    return CounterValue(file.read(kMostCounterBytes));
}

}  // namespace

// Read puts the name into a path as one folder, so a "/" or ".." would lead out of the root.
bool IsInterfaceName(const QString& name) {
    if (name.isEmpty() || name.size() > kMostInterfaceName || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        return false;
    }
    for (const QChar c : name) {
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char(':') || c.unicode() < 0x20) {
            return false;
        }
    }
    return true;
}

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
        // Tests before multiplying, since unsigned overflow would wrap unnoticed: after
        // 1844674407370955161 a 5 still fits, but for a 6 the limit falls to 1844674407370955160
        // and the text is refused.
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::optional<quint64> CounterValue(const QByteArray& text) {
    // Drops one line end only; a second one reaches DecimalCount and is refused as a non-digit.
    const QByteArray digits = text.endsWith('\n') ? text.chopped(1) : text;
    return DecimalCount(QString::fromLatin1(digits));
}

KernelLinkCounters::KernelLinkCounters(QString root) : root_(std::move(root)) {}

std::optional<LinkReading> KernelLinkCounters::Read(const QString& interfaceName) const {
    if (!IsInterfaceName(interfaceName)) {
        return std::nullopt;
    }
    const QString folder = root_ + QLatin1Char('/') + interfaceName + QLatin1Char('/');
    const std::optional<quint64> index = ReadCounterFile(folder + QStringLiteral("ifindex"));
    const std::optional<quint64> received =
        ReadCounterFile(folder + QStringLiteral("statistics/rx_bytes"));
    const std::optional<quint64> sent =
        ReadCounterFile(folder + QStringLiteral("statistics/tx_bytes"));
    // One missing value drops the whole reading, so a failed file never passes for a count of 0;
    // the upper bound keeps the cast to int exact.
    if (!index || !received || !sent || *index > quint64(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return LinkReading{*received, *sent, static_cast<int>(*index)};
}

}  // namespace wendmark
