// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/SessionReport.h"

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/log/LogFormat.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {
// Builds the texts of the session messages and works out the state of their countdown bar.
// EndReport opens with the line StartReport gives, so both messages word the log-in alike.
// CountdownAt keeps no state: each call derives the view from the elapsed time alone.
QString StartReport(const MessageCatalogue& messages, const SessionTimes& times) {
    return messages[kMsgLoggedIn] + times.startTimeText + messages[kMsgOn] + times.startDateText;
}

QString EndReport(const MessageCatalogue& messages, const SessionTimes& times,
                  const LocaleFormats& formats, double bandAmount, const QString& hourlyAmount,
                  const QString& currencyName, const std::optional<DataVolume>& volume,
                  const std::optional<double>& dataAmount) {
    QStringList lines = {
        StartReport(messages, times),
        messages[kMsgLoggedOff] + times.endTimeText + messages[kMsgOn] +
            formats.LongDate(times.endMoment.date()),
        messages[kMsgTimeOnLineLabel] + FormatDuration(messages, times.durationSeconds)};
    lines += ChargeLines(messages, bandAmount, hourlyAmount, currencyName, volume, dataAmount);
    return lines.join(QLatin1Char('\n'));
}

CountdownView CountdownAt(qint64 elapsedMs, int countdownSeconds, int trackWidth) {
    CountdownView view;
    // Whole seconds only: at 1999 ms one second has passed, so a countdown of 10 still shows 9.
    const qint64 elapsed = elapsedMs / 1000;
    view.remainingSeconds = static_cast<int>(countdownSeconds - elapsed);
    if (view.remainingSeconds < 1) {
        return CountdownView{trackWidth, 0, true};
    }
    // Multiplied before dividing, in 64 bits, to keep the fraction: a track of 6000 after 3 of 10
    // seconds gives 1800. At 0 seconds it gives 0, which the next line raises to 300.
    const qint64 grown = countdownSeconds > 0 ? trackWidth * elapsed / countdownSeconds : 0;
    view.barWidth = static_cast<int>(qMax<qint64>(kCountdownStartWidth, grown));
    return view;
}

}  // namespace wendmark
