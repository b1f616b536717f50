// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogFormat.h"

#include "core/charges/ChargeEngine.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {

std::optional<LogInStart> ParseLogInLine(const QString& line, const MessageCatalogue& messages,
                                         const LocaleFormats& formats,
                                         const QString& timeSeparator) {
    return ParseMomentLine(line, kMsgLoggedIn, messages, formats, timeSeparator);
}

std::optional<LogInStart> ParseMomentLine(const QString& line, int labelMessage,
                                          const MessageCatalogue& messages,
                                          const LocaleFormats& formats,
                                          const QString& timeSeparator) {
    const QString& label = messages[labelMessage];
    const QString& on = messages[kMsgOn];
    const QString afterLabel = line.mid(label.size());
    const qsizetype onAt = line.indexOf(on, label.size());
    if (!line.startsWith(label) || onAt < 0) {
        return std::nullopt;
    }
    LogInStart start;
    start.timeText = afterLabel.left(afterLabel.indexOf(QLatin1Char(' '))).trimmed();
    start.dateText = line.mid(onAt + on.size());
    const std::optional<QDate> date = formats.ReadLongDate(start.dateText);
    const std::optional<QTime> time = ParseTimeText(start.timeText, timeSeparator);
    if (!date || !time) {
        return std::nullopt;
    }
    start.date = *date;
    start.time = *time;
    return start;
}

QString DataLine(const MessageCatalogue& messages, const DataVolume& volume) {
    const QChar blank = QLatin1Char(' ');
    return messages[kMsgDataLabel] + kLabelEquals + QString::number(volume.received) + blank +
           messages[kMsgBytesReceived] + blank + QString::number(volume.sent) + blank +
           messages[kMsgBytesSent] + QStringLiteral(" (") + MegabyteText(volume.received) +
           QStringLiteral(", ") + MegabyteText(volume.sent) + QLatin1Char(')');
}

QStringList ChargeLines(const MessageCatalogue& messages, double bandAmount,
                        const QString& hourlyAmount, const QString& currencyName,
                        const std::optional<DataVolume>& volume) {
    const QString currency = QLatin1Char(' ') + currencyName;
    const QString bandText = FormatAmount(bandAmount);
    QStringList lines;
    if (NumberValue(bandText) != 0.0 && NumberValue(hourlyAmount) != 0.0) {
        lines.append(messages[kMsgBandCharge] + kLabelEquals + bandText + currency);
        lines.append(messages[kMsgHourlyCharge] + kLabelEquals + hourlyAmount + currency);
    }
    if (volume) {
        lines.append(DataLine(messages, *volume));
    }
    lines.append(messages[kMsgTotal] + FormatAmount(TotalCharge(bandAmount, hourlyAmount)) +
                 currency);
    return lines;
}

}  // namespace wendmark
