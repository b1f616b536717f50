// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

#include "core/common/DataVolume.h"
#include "core/common/LabelText.h"

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;

// The start that a log-in line records.
struct LogInStart {
    QString timeText;  // as written, "17:45:09"
    QString dateText;  // the long date as written, weekday and all
    QDate date;
    QTime time;
};

// Reads a log-in line (message 13, time, message 26, long date) back; the
// date may begin with a weekday name. Empty when the time or the date
// cannot be read.
std::optional<LogInStart> ParseLogInLine(const QString& line, const MessageCatalogue& messages,
                                         const LocaleFormats& formats,
                                         const QString& timeSeparator);

// The same for any line that records a moment so: the log-off line too.
std::optional<LogInStart> ParseMomentLine(const QString& line, int labelMessage,
                                          const MessageCatalogue& messages,
                                          const LocaleFormats& formats,
                                          const QString& timeSeparator);

// The end block's data line: "Data = 12957003 bytes received, 1133210 sent
// (12.4 MB, 1.1 MB)", the exact counts first, in the catalogue's words.
QString DataLine(const MessageCatalogue& messages, const DataVolume& volume);

// The counts of a data line, read back from its bytes in the log's encoding
// (`label` the data label in the same encoding): the first two runs of
// digits after the label and " = ", each ended by a blank. The words between
// and the rounded form after them are the eye's and are not read. Nothing
// for a line that is not a data line or whose counts do not fit 64 bits.
std::optional<DataVolume> DataCounts(QByteArrayView line, QByteArrayView label);

// The charge lines that end a session's block and its end report: each
// charge where the total adds up more than one (the band and the hourly
// charge when both are charged, either beside a data charge), the data line
// where the bytes are known, the data charge where they are priced, then
// the total, each charge with the currency. The total comes last because a
// block whose last line is not its total is open.
QStringList ChargeLines(const MessageCatalogue& messages, double bandAmount,
                        const QString& hourlyAmount, const QString& currencyName,
                        const std::optional<DataVolume>& volume,
                        const std::optional<double>& dataAmount);

}  // namespace wendmark
