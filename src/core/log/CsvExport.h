// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

#include "core/common/DataVolume.h"
#include "core/log/LogText.h"
#include "core/platform/TextFile.h"

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;

// One session as its block records it, for the export and the chart.
struct SessionRecord {
    // Invalid when the log-in line cannot be read back.
    QDate startDate;
    QTime startTime;
    // Invalid for a session that never ended (open or interrupted).
    QDate endDate;
    QTime endTime;
    // None for a session that never ended.
    std::optional<qint64> seconds;
    // None where the block has no band or hourly line: a block shows them
    // only when both are non-zero, so a total alone may be either charge.
    std::optional<qint64> bandMicros;
    std::optional<qint64> hourlyMicros;
    qint64 totalMicros = 0;  // 0 without a total line
    QString currency;        // the word after the total; empty without a total line
    bool interrupted = false;
    bool open = false;
    QString title;
    QString comment;
    // None where the block has no data line, or one whose counts cannot be
    // read: unknown, never 0.
    std::optional<DataVolume> volume;
};

// What reading the log's blocks needs besides the log.
struct RecordContext {
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
    QString timeSeparator;
};

// Every session block of the log, in file order, read by the same rules
// that the history and the statistics read them with.
std::vector<SessionRecord> ReadSessionRecords(const LogText& log, const RecordContext& context);
// The same records one at a time, none kept.
void ForEachSessionRecord(const LogText& log, const RecordContext& context,
                          const std::function<void(const SessionRecord&)>& visit);

// One field as RFC 4180 writes it: quoted when it holds a comma, a double
// quote or a line break, its double quotes doubled.
QString CsvField(const QString& text);

// A whole number of millionths as a decimal with a "." and at least two
// decimals ("12.50", "0.05", "-3.125").
QString CsvAmount(qint64 micros);

// The sessions as CSV in UTF-8 with CR LF line ends: a header row from the
// catalogue, then one row per session. The bytes received and sent come
// last, so that a script that reads the other columns by their place reads
// them where they always were.
QByteArray SessionsCsv(const std::vector<SessionRecord>& records, const MessageCatalogue& messages);
// Where CSV goes, a buffer's worth at a time; false when it cannot take it.
using ByteSink = std::function<bool(QByteArrayView)>;
// The log's sessions as SessionsCsv writes them, streamed to the sink as
// they are read; false when the sink failed (the writing stops there).
[[nodiscard]] bool WriteSessionsCsv(const LogText& log, const RecordContext& context,
                                    const ByteSink& sink);

// The log viewer's Save As: a target whose name ends in ".csv" (in any
// case) gets the sessions as CSV, any other a copy of the log's bytes. The
// target is replaced whole or left as it was; none of `untouchable` (the
// log being saved, the configured log) is ever written over.
enum class SaveKind { Copy, Csv };
SaveKind SaveKindOf(const QString& target);
[[nodiscard]] bool SaveLogAs(const QString& logPath, const QString& target,
                             const QStringList& untouchable, const RecordContext& context,
                             FileError* error);

}  // namespace wendmark
