// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/charges/CostTestEntries.h"

#include <optional>

#include "core/common/SessionTimes.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// Edits the cost test's boxes in place as its buttons are pressed. Times are written with the
// user's separator, or a colon when it is empty, and read back with either. Each "now" press sets
// its own flag and looks at the other's; neither flag is reset here.
QString SeparatorOrColon(const QString& timeSeparator) {
    return timeSeparator.isEmpty() ? QStringLiteral(":") : timeSeparator;
}

// The colon is tried only when the user's separator gives no time.
std::optional<QTime> ReadTime(const QString& text, const QString& timeSeparator) {
    std::optional<QTime> time = ParseTimeText(text, timeSeparator);
    return time ? time : ParseTimeText(text, QStringLiteral(":"));
}

}  // namespace

QString CostTestTimeText(const QTime& time, const QString& timeSeparator) {
    const QString separator = SeparatorOrColon(timeSeparator);
    return QString::number(time.hour()) + separator +
           QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) + separator +
           QStringLiteral("%1").arg(time.second(), 2, 10, QLatin1Char('0'));
}

void PressStartNow(CostTestEntries& entries, const QDateTime& now, const LocaleFormats& formats,
                   const QString& timeSeparator) {
    // The flag stays set, so once both buttons have been used each press empties the other pair,
    // even if it was retyped since.
    if (entries.endNowUsed) {
        entries.endTime.clear();
        entries.endDate.clear();
    }
    entries.startTime = CostTestTimeText(now.time(), timeSeparator);
    entries.startDate = formats.ShortDate(now.date());
    entries.startNowUsed = true;
}

void PressEndNow(CostTestEntries& entries, const QDateTime& now, const LocaleFormats& formats,
                 const QString& timeSeparator) {
    if (entries.startNowUsed) {
        entries.startTime.clear();
        entries.startDate.clear();
    }
    entries.endTime = CostTestTimeText(now.time(), timeSeparator);
    entries.endDate = formats.ShortDate(now.date());
    entries.endNowUsed = true;
}

void PressSameDay(CostTestEntries& entries, const QString& timeSeparator) {
    // The end date wins when both are filled: 3 May and 5 May both become 5 May. Two empty dates
    // stay empty.
    if (!entries.endDate.isEmpty()) {
        entries.startDate = entries.endDate;
    }
    if (!entries.startDate.isEmpty()) {
        entries.endDate = entries.startDate;
    }
    const std::optional<QTime> start = ReadTime(entries.startTime, timeSeparator);
    const std::optional<QTime> end = ReadTime(entries.endTime, timeSeparator);
    // Equal times empty the end too. When either time cannot be read, nothing is compared and both
    // texts stay.
    if (start && end && *start >= *end) {
        entries.endTime.clear();
    }
}

}  // namespace wendmark
