// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/DataVolume.h"

#include <limits>

#include <QStringList>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/LinkCounters.h"

namespace wendmark {
namespace {

// Adds, writes and reads byte counts in whole numbers alone. Sums stop at the largest count, and
// reading gives both counts or nothing.
constexpr quint64 kMebibyte = 1024 * 1024;

}  // namespace

quint64 AddBytes(quint64 a, quint64 b) {
    const quint64 most = std::numeric_limits<quint64>::max();
    // The test subtracts because a + b could already have wrapped: with a one below the largest
    // and b = 2, a exceeds most - b and the largest is returned.
    return a > most - b ? most : a + b;
}

void AddVolume(DataVolume& sum, const DataVolume& more) {
    sum.received = AddBytes(sum.received, more.received);
    sum.sent = AddBytes(sum.sent, more.sent);
}

// Dividing before multiplying by 10 keeps huge counts from overflowing. 1,572,864 bytes give 10 +
// 5 = 15 tenths, "1.5 MB"; a remainder of 1,048,575 rounds to 10 tenths and so carries into the
// whole megabytes.
QString MegabyteText(quint64 bytes) {
    // Tenths of a mebibyte, rounded half up, in whole numbers: no double
    // loses the count's last digits on the way.
    const quint64 tenths =
        (bytes / kMebibyte) * 10 + ((bytes % kMebibyte) * 10 + kMebibyte / 2) / kMebibyte;
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

QString VolumeText(const MessageCatalogue& messages, const DataVolume& volume) {
    const QChar blank = QLatin1Char(' ');
    return MegabyteText(volume.received) + blank + messages[kMsgReceived] + QStringLiteral(", ") +
           MegabyteText(volume.sent) + blank + messages[kMsgSent];
}

std::optional<DataVolume> ParseByteCounts(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const std::optional<quint64> received = DecimalCount(parts[0]);
    const std::optional<quint64> sent = DecimalCount(parts[1]);
    // One unreadable count rejects the pair, so it never passes for 0.
    if (!received || !sent) {
        return std::nullopt;
    }
    return DataVolume{*received, *sent};
}

}  // namespace wendmark
