// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;

// What stands between a label and its text in a log line ("Title = News").
inline constexpr QLatin1String kLabelEquals(" = ");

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

// The charge lines that end a session's block and its end report: the band
// and the hourly charge when both are charged, then the total, each with
// the currency.
QStringList ChargeLines(const MessageCatalogue& messages, double bandAmount,
                        const QString& hourlyAmount, const QString& currencyName);

}  // namespace wendmark
