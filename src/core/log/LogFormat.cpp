// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogFormat.h"

#include <algorithm>
#include <iterator>

#include "core/charges/ChargeEngine.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/platform/LinkCounters.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {

// Writes the data and charge lines of a session block and reads its moment and data lines back.
// ParseLogInLine is ParseMomentLine with the log-in label. DataCounts reads from raw bytes the two
// counts that DataLine wrote, with CountAt and NextDigit stepping one shared position along the
// line. All labels come from the catalogue, so a line reads back only where its labels match. A
// line that does not fit gives nullopt, not a partial result.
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
    // Searched from behind the label, as the label itself may contain this word. A line shorter
    // than the label gives an empty afterLabel and is refused below.
    const qsizetype onAt = line.indexOf(on, label.size());
    if (!line.startsWith(label) || onAt < 0) {
        return std::nullopt;
    }
    LogInStart start;
    // With no blank, indexOf gives -1 and left returns the whole text, so the time may also end
    // the line.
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

// DataCounts depends on this shape: each count is followed by a blank, and the words between the
// two counts must hold no digit, or that digit would be taken for the start of the second count.
// The megabyte figures in brackets are for the reader and are not read back.
QString DataLine(const MessageCatalogue& messages, const DataVolume& volume) {
    const QChar blank = QLatin1Char(' ');
    return messages[kMsgDataLabel] + kLabelEquals + QString::number(volume.received) + blank +
           messages[kMsgBytesReceived] + blank + QString::number(volume.sent) + blank +
           messages[kMsgBytesSent] + QStringLiteral(" (") + MegabyteText(volume.received) +
           QStringLiteral(", ") + MegabyteText(volume.sent) + QLatin1Char(')');
}

namespace {

// More digits than any count of bytes has.
constexpr qsizetype kLongestCount = 24;

// The run of digits that begins at `at`, ended by a blank; `at` moves past
// the blank.
std::optional<quint64> CountAt(QByteArrayView line, qsizetype* at) {
    const qsizetype start = *at;
    while (*at < line.size() && line[*at] >= '0' && line[*at] <= '9') {
        ++*at;
    }
    // A count that runs to the end of the line is refused, since a line cut short there could have
    // lost digits.
    if (*at >= line.size() || line[*at] != ' ') {
        return std::nullopt;
    }
    // Widened on the stack, not into a string: a log of years holds two
    // counts a session. A run longer than any count is cut to a length
    // that is still refused.
    char16_t units[kLongestCount + 1];
    // The buffer holds 25 units, one more than kLongestCount, so a run of 30 digits is cut to 25,
    // still beyond the 20 digits a quint64 can have.
    const qsizetype length = std::min(*at - start, qsizetype(std::size(units)));
    for (qsizetype i = 0; i < length; ++i) {
        units[i] = char16_t(line[start + i]);
    }
    const std::optional<quint64> count = DecimalCount(QStringView(units, length));
    ++*at;
    return count;
}

qsizetype NextDigit(QByteArrayView line, qsizetype from) {
    while (from < line.size() && (line[from] < '0' || line[from] > '9')) {
        ++from;
    }
    return from;
}

}  // namespace

std::optional<DataVolume> DataCounts(QByteArrayView line, QByteArrayView label) {
    const QByteArrayView equals(kLabelEquals.data(), kLabelEquals.size());
    // Every line starts with an empty label, so an empty one is refused first.
    if (label.isEmpty() || !line.startsWith(label) ||
        !line.sliced(label.size()).startsWith(equals)) {
        return std::nullopt;
    }
    // With "1500 in 320 out" after the equals sign, CountAt reads 1500 and stops at "in",
    // NextDigit moves on to the 3, and the second CountAt reads 320.
    qsizetype at = label.size() + equals.size();
    const std::optional<quint64> received = CountAt(line, &at);
    if (!received) {
        return std::nullopt;
    }
    at = NextDigit(line, at);
    const std::optional<quint64> sent = CountAt(line, &at);
    if (!sent) {
        return std::nullopt;
    }
    return DataVolume{*received, *sent};
}

QStringList ChargeLines(const MessageCatalogue& messages, double bandAmount,
                        const QString& hourlyAmount, const QString& currencyName,
                        const std::optional<DataVolume>& volume,
                        const std::optional<double>& dataAmount) {
    const QString currency = QLatin1Char(' ') + currencyName;
    const QString bandText = FormatAmount(bandAmount);
    // Tested on the formatted text, so a charge that would be printed as zero counts as none.
    const bool band = NumberValue(bandText) != 0.0;
    const bool hourly = NumberValue(hourlyAmount) != 0.0;
    QStringList lines;
    // A band or hourly charge gets its own line only beside another charge. Band 1.50 alone gives
    // just the total; with hourly 2.00 both are listed before it. A data amount counts as present
    // even when it is 0.
    if (band && (hourly || dataAmount)) {
        lines.append(messages[kMsgBandCharge] + kLabelEquals + bandText + currency);
    }
    if (hourly && (band || dataAmount)) {
        lines.append(messages[kMsgHourlyCharge] + kLabelEquals + hourlyAmount + currency);
    }
    if (volume) {
        lines.append(DataLine(messages, *volume));
    }
    if (dataAmount) {
        lines.append(messages[kMsgDataChargeLabel] + kLabelEquals + FormatAmount(*dataAmount) +
                     currency);
    }
    // The total is always written, and last. It is worked out from bandAmount itself, not from its
    // formatted text, and a missing data amount adds 0.
    lines.append(messages[kMsgTotal] +
                 FormatAmount(TotalCharge(bandAmount, hourlyAmount, dataAmount.value_or(0.0))) +
                 currency);
    return lines;
}

}  // namespace wendmark
