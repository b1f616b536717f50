// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

#include "core/common/DataVolume.h"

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

// " 1 hr 2 min and 5 sec" for 3725 seconds, in the catalogue's words; empty
// for 0 seconds.
QString FormatDuration(const MessageCatalogue& messages, qint32 seconds);

// The end block's data line: "Data = 12957003 bytes received, 1133210 sent
// (12.4 MB, 1.1 MB)", the exact counts first, in the catalogue's words.
QString DataLine(const MessageCatalogue& messages, const DataVolume& volume);

// The largest amount the program holds and writes: its hundredths take 15
// significant digits, which a double keeps exactly and 64 bits hold many
// times over.
inline constexpr double kLargestAmount = 9999999999999.99;

// An amount as the log writes it, with 15 significant digits at most so no
// binary noise shows: a blank in place of the sign of a
// non-negative value, no zero before the point except below 1 ("0.05"),
// two decimals where there is one (" 12.50"), none for whole amounts (" 12").
// An amount beyond kLargestAmount, like one that is no number, is written as
// 0.
QString FormatAmount(double amount);

}  // namespace wendmark
