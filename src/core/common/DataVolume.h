// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace wendmark {

// The bytes a session moved over its link.
struct DataVolume {
    quint64 received = 0;
    quint64 sent = 0;
    bool operator==(const DataVolume&) const = default;
};

// Received and sent together; counts that big stop at the largest, never
// wrap round to a small one.
quint64 AddBytes(quint64 a, quint64 b);
inline quint64 TotalBytes(const DataVolume& volume) {
    return AddBytes(volume.received, volume.sent);
}
// Adds the bytes to the sum, each count as AddBytes adds it.
void AddVolume(DataVolume& sum, const DataVolume& more);

// "12.4 MB": the count in mebibytes with one decimal and "." as the mark,
// whatever the locale, so that the log reads the same everywhere.
QString MegabyteText(quint64 bytes);

class MessageCatalogue;

// "12.4 MB received, 1.1 MB sent": the volume for the eye, in the
// catalogue's words.
QString VolumeText(const MessageCatalogue& messages, const DataVolume& volume);

// "RECEIVED,SENT" in plain decimal digits, as the link hooks pass them;
// nothing for any other text.
std::optional<DataVolume> ParseByteCounts(const QString& text);

}  // namespace wendmark
