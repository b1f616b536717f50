// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "core/common/DataVolume.h"

namespace wendmark {

class LocaleFormats;
class MessageCatalogue;
struct SessionTimes;

// What the session message window says when a session starts: the log-in
// line as the log will hold it.
QString StartReport(const MessageCatalogue& messages, const SessionTimes& times);

// What it says when a session has ended: log-in and log-off lines, the time
// on line, the charges as the end block lists them, the bytes where they
// are known, and the total.
QString EndReport(const MessageCatalogue& messages, const SessionTimes& times,
                  const LocaleFormats& formats, double bandAmount, const QString& hourlyAmount,
                  const QString& currencyName, const std::optional<DataVolume>& volume,
                  const std::optional<double>& dataAmount = std::nullopt);

// The countdown bar at a moment after the window was shown.
struct CountdownView {
    int barWidth = 0;  // twips
    int remainingSeconds = 0;
    bool expired = false;
};

inline constexpr int kCountdownStartWidth = 300;  // twips

// The bar grows across its track as the seconds run out; it never shrinks
// below its starting width.
CountdownView CountdownAt(qint64 elapsedMs, int countdownSeconds, int trackWidth);

}  // namespace wendmark
