// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/PeriodUse.h"

#include "core/charges/AlarmLogic.h"
#include "core/common/Program.h"
#include "core/session/SessionRun.h"
#include "core/session/TimerMode.h"

namespace wendmark {

void PeriodUse::Begin(SessionRun& run) {
    const Program& program = run.program;
    logged_.reset();
    linkStart_.reset();
    if (AllowanceBytes(program.settings.AllowanceMegabytes) == 0) {
        return;
    }
    period_ = PeriodAround(program.clock.Now().date(), program.settings.BillingDay);
    if (program.mode != RunMode::Timer) {
        linkStart_ = NotedLinkStart();
    }
    quint64 bytes = 0;
    const PeriodLogContext context{program.messages, program.formats};
    if (ReadPeriodBytes(program.settings.LogFilePath, period_, context, &bytes, nullptr)) {
        logged_ = bytes;
    }
}

std::optional<DataVolume> PeriodUse::RunningVolume(SessionRun& run) const {
    if (run.program.mode == RunMode::Timer) {
        return run.linkWatch().Volume();
    }
    return linkStart_ ? LinkVolumeSince(run.program, *linkStart_) : std::nullopt;
}

quint64 PeriodUse::UsedNow(SessionRun& run) const {
    quint64 used = logged_.value_or(0);
    if (const std::optional<DataVolume> running = RunningVolume(run)) {
        used = AddBytes(used, TotalBytes(*running));
    }
    return used;
}

}  // namespace wendmark
