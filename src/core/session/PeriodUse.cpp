// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/PeriodUse.h"

#include "core/charges/AlarmLogic.h"
#include "core/common/Program.h"
#include "core/session/SessionRun.h"

namespace wendmark {

// Adds the bytes the log holds for one billing period to those a running session has moved. Begin
// reads the log once; without an allowance or a readable log, Known is false and UsedNow counts
// the running bytes alone.
void PeriodUse::Begin(SessionRun& run) {
    const Program& program = run.program;
    // Cleared first, so that an early return or a failed read cannot leave an earlier session's
    // figure.
    logged_.reset();
    if (AllowanceBytes(program.settings.AllowanceMegabytes) == 0) {
        return;
    }
    period_ = PeriodAround(program.clock.Now().date(), program.settings.BillingDay);
    quint64 bytes = 0;
    const PeriodLogContext context{program.messages, program.formats};
    if (ReadPeriodBytes(program.settings.LogFilePath, period_, context, &bytes, nullptr)) {
        logged_ = bytes;
    }
}

quint64 PeriodUse::UsedNow(const std::optional<DataVolume>& running) const {
    quint64 used = logged_.value_or(0);
    if (running) {
        used = AddBytes(used, TotalBytes(*running));
    }
    return used;
}

}  // namespace wendmark
