// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDateTime>
#include <QString>

namespace wendmark {

class LocaleFormats;

// What the cost test's boxes hold, and which "now" buttons have been
// pressed in this run.
struct CostTestEntries {
    QString startTime;
    QString startDate;
    QString endTime;
    QString endDate;
    QString megabytes;  // the volume priced, empty for none
    bool startNowUsed = false;
    bool endNowUsed = false;
};

// Hours without a leading zero, minutes and seconds: 9:05:07.
QString CostTestTimeText(const QTime& time, const QString& timeSeparator);

// Fills one pair with the moment; once the other "now" has been used, its
// pair is emptied first, so the two pairs never hold two unrelated "nows".
void PressStartNow(CostTestEntries& entries, const QDateTime& now, const LocaleFormats& formats,
                   const QString& timeSeparator);
void PressEndNow(CostTestEntries& entries, const QDateTime& now, const LocaleFormats& formats,
                 const QString& timeSeparator);
// Both dates become the same day; an end time not after the start time is
// emptied, since it would not lie on that day.
void PressSameDay(CostTestEntries& entries, const QString& timeSeparator);

}  // namespace wendmark
