// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogFormat.h"

#include <cmath>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// A double holds 15 significant decimal digits for sure; the digits beyond
// them are binary noise (21 * 0.15 is 3.1500000000000004).
constexpr int kSignificantDigits = 15;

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
    if (text.startsWith(QStringLiteral("0."))) {
        text.remove(0, 1);
    }
    return text;
}

}  // namespace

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
    return messages[kMsgDataLabel] + QStringLiteral(" = ") + QString::number(volume.received) +
           blank + messages[kMsgBytesReceived] + blank + QString::number(volume.sent) + blank +
           messages[kMsgBytesSent] + QStringLiteral(" (") + MegabyteText(volume.received) +
           QStringLiteral(", ") + MegabyteText(volume.sent) + QLatin1Char(')');
}

QString FormatDuration(const MessageCatalogue& messages, qint32 seconds) {
    const qint32 sec = seconds % 60;
    const qint32 min = (seconds / 60) % 60;
    const qint32 hours = (seconds / 3600) % 24;
    const qint32 days = seconds / 86400;
    auto part = [&messages](qint32 value, int unit) {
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
    if (sec != 0 && min != 0 && hours != 0) {
        text += QLatin1Char(' ') + messages[kMsgAnd];
    }
    if (sec != 0) {
        text += part(sec, kMsgSeconds);
    }
    return text;
}

QString FormatAmount(double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) > kLargestAmount) {
        amount = 0.0;
    }
    const QString digits = DecimalText(std::fabs(amount));
    if (digits == QStringLiteral("0")) {
        return QStringLiteral(" 0");
    }
    QString text = (amount < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
    if (amount > 0 && amount < 1) {
        text = QLatin1Char('0') + text.mid(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype decimals = point < 0 ? text.size() : text.size() - point - 1;
    if (decimals == 1) {
        text += QLatin1Char('0');
    }
    return text;
}

}  // namespace wendmark
