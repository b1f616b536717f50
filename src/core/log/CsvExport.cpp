// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/CsvExport.h"

#include <QFileInfo>
#include <QStringList>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/log/LogStatistics.h"
#include "core/log/SessionBlocks.h"

namespace wendmark {
namespace {

// Values of the yes/no columns: fixed words, so that scripts can read them
// in every language.
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");
const QString kCrLf = QStringLiteral("\r\n");

// The total line's currency word: what follows its amount.
QString CurrencyOfTotal(const QString& afterLabel) {
    const QString text = afterLabel.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.mid(blank + 1).trimmed();
}

void ReadEndLines(const LogText& log, const SessionBlock& block, const LogLabels& labels,
                  const RecordContext& context, SessionRecord& record) {
    for (qsizetype line = block.logIn + 1; line < block.end; ++line) {
        const QByteArrayView bytes = log.LineBytes(line);
        if (line == block.logOff) {
            if (const auto end = ParseMomentLine(log.Line(line), kMsgLoggedOff, context.messages,
                                                 context.formats, context.timeSeparator)) {
                record.endDate = end->date;
                record.endTime = end->time;
            }
        } else if (bytes.startsWith(labels.duration)) {
            record.seconds = DurationTextSeconds(log.Decode(bytes.sliced(labels.duration.size())),
                                                 context.messages);
        } else if (bytes.startsWith(labels.bandCharge)) {
            record.bandMicros = ChargeLineMicros(bytes, labels.bandCharge);
        } else if (bytes.startsWith(labels.hourlyCharge)) {
            record.hourlyMicros = ChargeLineMicros(bytes, labels.hourlyCharge);
        } else if (bytes.startsWith(labels.total)) {
            const QByteArrayView amount = bytes.sliced(labels.total.size());
            record.totalMicros = AmountMicros(amount);
            record.currency = CurrencyOfTotal(log.Decode(amount));
        }
    }
}

SessionRecord ReadRecord(const LogText& log, const SessionBlock& block, const LogLabels& labels,
                         const RecordContext& context) {
    SessionRecord record;
    record.interrupted = block.interrupted;
    record.open = block.open;
    if (block.hasTitle()) {
        record.title = LabelledLineText(log, block.first);
    }
    if (block.comment >= 0) {
        record.comment = LabelledLineText(log, block.comment);
    }
    if (const auto start = ParseLogInLine(log.Line(block.logIn), context.messages, context.formats,
                                          context.timeSeparator)) {
        record.startDate = start->date;
        record.startTime = start->time;
    }
    if (!block.open && !block.interrupted) {
        ReadEndLines(log, block, labels, context, record);
    }
    return record;
}

QString IsoMoment(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    return date.toString(Qt::ISODate) + QLatin1Char('T') + time.toString(Qt::ISODate);
}

QString CsvRow(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields) {
        quoted.append(CsvField(field));
    }
    return quoted.join(QLatin1Char(',')) + kCrLf;
}

}  // namespace

std::vector<SessionRecord> ReadSessionRecords(const LogText& log, const RecordContext& context) {
    const LogLabels labels(context.messages, log);
    std::vector<SessionRecord> records;
    for (const SessionBlock& block : FindSessionBlocks(log, labels)) {
        records.push_back(ReadRecord(log, block, labels, context));
    }
    return records;
}

QString CsvField(const QString& text) {
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (const QChar c : text) {
        quote = quote || kSpecial.contains(c);
    }
    if (!quote) {
        return text;
    }
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString CsvAmount(qint64 micros) {
    const bool negative = micros < 0;
    const quint64 magnitude = negative ? 0 - quint64(micros) : quint64(micros);
    QString fraction =
        QStringLiteral("%1").arg(magnitude % quint64(kAmountMicros), 6, 10, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    return (negative ? QStringLiteral("-") : QString()) +
           QString::number(magnitude / quint64(kAmountMicros)) + QLatin1Char('.') + fraction;
}

QByteArray SessionsCsv(const std::vector<SessionRecord>& records,
                       const MessageCatalogue& messages) {
    QString csv = CsvRow(messages[kMsgCsvHeader].split(QLatin1Char(',')));
    for (const SessionRecord& r : records) {
        const bool ended = r.seconds.has_value();
        csv += CsvRow({IsoMoment(r.startDate, r.startTime),
                       ended ? IsoMoment(r.endDate, r.endTime) : QString(),
                       ended ? QString::number(*r.seconds) : QString(), CsvAmount(r.bandMicros),
                       CsvAmount(r.hourlyMicros), CsvAmount(r.totalMicros), r.currency,
                       r.interrupted ? kYes : kNo, r.open ? kYes : kNo, r.title, r.comment});
    }
    return csv.toUtf8();
}

SaveKind SaveKindOf(const QString& target) {
    return target.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? SaveKind::Csv
                                                                       : SaveKind::Copy;
}

bool SaveLogAs(const QString& logPath, const QString& target, const QStringList& untouchable,
               const RecordContext& context, FileError* error) {
    const QString written = QFileInfo(FollowLinks(target)).absoluteFilePath();
    for (const QString& path : untouchable) {
        if (!path.isEmpty() && QFileInfo(FollowLinks(path)).absoluteFilePath() == written) {
            *error = FileError{target, kMsgSaveOverLog, {}};
            return false;
        }
    }
    LogText log;
    if (!LogText::Load(logPath, &log, error)) {
        return false;
    }
    const QByteArray bytes = SaveKindOf(target) == SaveKind::Csv
                                 ? SessionsCsv(ReadSessionRecords(log, context), context.messages)
                                 : log.bytes();
    return ReplaceFileDurably(target, bytes, error);
}

}  // namespace wendmark
