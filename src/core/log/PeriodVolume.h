// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "core/platform/TextFile.h"

namespace wendmark {

class LocaleFormats;
class LogText;
class MessageCatalogue;

// One billing period of a monthly allowance: from 00:00 of its first day up
// to, not including, the first day of the next.
struct BillingPeriod {
    QDate start;
    QDate end;
    bool operator==(const BillingPeriod&) const = default;
};

// The period that holds `today`. It begins on the billing day of a month; a
// billing day past a month's end (31 in April, 29 to 31 in February) is that
// month's last day, so every month has exactly one period start. A day
// outside 1 to 31 counts as 1.
BillingPeriod PeriodAround(const QDate& today, int billingDay);

// What a reader of the log needs besides its bytes.
struct PeriodLogContext {
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
};

struct PeriodBytes {
    quint64 bytes = 0;
    // The reading met a session that started before the period, or began
    // at the file's start: nothing before it can count.
    bool complete = false;
};

// The received and sent bytes of the data lines of the sessions that
// started within the period: a session counts wholly in the period of its
// log-in line, as its data line holds one total. The sessions are read from
// the last one back to the first that started before the period, which
// ends the reading, so that a damaged block or a foreign date before it
// matters not. A session dated after the period (written before the clock
// went back) is left out without ending it; one whose date cannot be read
// counts for nothing.
PeriodBytes PeriodBytesIn(const LogText& text, const BillingPeriod& period,
                          const PeriodLogContext& context, bool textIsWholeFile);

// The same for the log file, read from its end backwards in pieces that
// double until the reading is complete, so that its cost follows the
// period's sessions, not the log's size. A log that does not exist yet has
// used nothing.
[[nodiscard]] bool ReadPeriodBytes(const QString& logPath, const BillingPeriod& period,
                                   const PeriodLogContext& context, quint64* bytes,
                                   FileError* error);

// "312.4 MB of 1024 MB used, 711.6 MB left", or how much is over: never a
// "left" below 0.
QString AllowanceText(quint64 usedBytes, int allowanceMegabytes, const MessageCatalogue& messages);

}  // namespace wendmark
