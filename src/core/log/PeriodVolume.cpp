// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/PeriodVolume.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "core/charges/AlarmLogic.h"
#include "core/common/DataVolume.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/LineMoments.h"
#include "core/log/LogFormat.h"
#include "core/log/LogTail.h"
#include "core/log/LogText.h"
#include "core/log/SessionBlocks.h"

namespace wendmark {
namespace {

// The first piece covers the sessions of a month or two of most logs.
constexpr qint64 kFirstPiece = 64 * 1024;

// The day is cut to the month's length, so 31 gives 30 in April. Nothing guards the lower end
// here: the callers must pass 1 or more, as PeriodAround does after its range check.
QDate BillingDayIn(int year, int month, int billingDay) {
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(billingDay, first.daysInMonth()));
}

QDate BillingDayInMonthOf(const QDate& date, int billingDay) {
    return BillingDayIn(date.year(), date.month(), billingDay);
}

// The first data line of the block's lines after its log-in line.
quint64 BlockBytes(const LogText& text, const SessionBlock& block, const QByteArray& dataLabel) {
    // The first line that DataCounts accepts decides the total, and later data lines of the same
    // block are not added.
    for (qsizetype line = block.logIn + 1; line < block.end; ++line) {
        if (const std::optional<DataVolume> volume = DataCounts(text.LineBytes(line), dataLabel)) {
            return TotalBytes(*volume);
        }
    }
    // A block without a data line, such as a session still running, adds nothing.
    return 0;
}

}  // namespace

// For 10 March and billing day 31, the start is first taken as 31 March. That lies ahead of today,
// so it moves back to the last day of February.
BillingPeriod PeriodAround(const QDate& today, int billingDay) {
    const int day = billingDay >= 1 && billingDay <= 31 ? billingDay : 1;
    QDate start = BillingDayInMonthOf(today, day);
    if (today < start) {
        start = BillingDayInMonthOf(today.addMonths(-1), day);
    }
    // The end is worked out from the billing day again, not from the start's day: a period that
    // starts on 28 February for billing day 31 ends on 31 March, not on 28 March.
    return BillingPeriod{start, BillingDayInMonthOf(start.addMonths(1), day)};
}

PeriodBytes PeriodBytesIn(const LogText& text, const BillingPeriod& period,
                          const PeriodLogContext& context, bool textIsWholeFile) {
    const LogLabels labels(context.messages, text);
    const QByteArray dataLabel = LogLabelBytes(text, context.messages[kMsgDataLabel]);
    const std::vector<SessionBlock> blocks = FindSessionBlocks(text, labels);
    // Only the dates are read, never a time of day.
    LineMoments moments(text, labels, context.formats, QString());
    PeriodBytes result;
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        const std::optional<QDate> date =
            moments.DateOf(text.LineBytes(block->logIn), labels.logIn.size());
        // Neither case may end the reading, since older blocks can still belong to the period.
        if (!date || *date >= period.end) {
            continue;
        }
        if (*date < period.start) {
            result.complete = true;
            return result;
        }
        result.bytes = AddBytes(result.bytes, BlockBytes(text, *block, dataLabel));
    }
    // No session from before the period was met, so the sum is final only if there is no earlier
    // text to read.
    result.complete = textIsWholeFile;
    return result;
}

bool ReadPeriodBytes(const QString& logPath, const BillingPeriod& period,
                     const PeriodLogContext& context, quint64* bytes, FileError* error) {
    if (!QFileInfo::exists(logPath)) {
        *bytes = 0;
        return true;
    }
    // Pieces grow as 64, 128, 256 KiB and so on. Each round counts afresh from its own tail, so
    // nothing is counted twice, and a tail marked as the whole file ends the loop. On failure
    // *bytes is left unwritten.
    for (qint64 piece = kFirstPiece;; piece *= 2) {
        FileTail tail;
        if (!ReadFileTail(logPath, piece, &tail, error)) {
            return false;
        }
        // A piece that begins inside a session holds no log-in line for it;
        // that session is read whole by the larger piece the incomplete
        // reading asks for.
        const PeriodBytes read =
            PeriodBytesIn(LogText(std::move(tail.bytes)), period, context, tail.wholeFile);
        if (read.complete) {
            *bytes = read.bytes;
            return true;
        }
    }
}

QString AllowanceText(quint64 usedBytes, int allowanceMegabytes, const MessageCatalogue& messages) {
    const quint64 allowance = AllowanceBytes(allowanceMegabytes);
    const QChar blank = QLatin1Char(' ');
    const QString head = MegabyteText(usedBytes) + blank + messages[kMsgAllowanceOf] + blank +
                         QString::number(allowanceMegabytes) + blank + messages[kMsgMegabytes] +
                         blank + messages[kMsgAllowanceUsed] + blank;
    // The amounts are unsigned, so the comparison must come before the subtraction, or a negative
    // rest would wrap to a huge number. Usage equal to the allowance reads as 0 left.
    if (usedBytes > allowance) {
        return head + MegabyteText(usedBytes - allowance) + blank + messages[kMsgAllowanceOver];
    }
    return head + MegabyteText(allowance - usedBytes) + blank + messages[kMsgAllowanceLeft];
}

}  // namespace wendmark
