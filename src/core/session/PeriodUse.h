// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include "core/common/DataVolume.h"
#include "core/log/PeriodVolume.h"

namespace wendmark {

struct Program;
class SessionRun;

// What a running session has used of the monthly allowance: the log's data
// lines of the billing period that holds the session's start, read once
// when it begins (so the log's size does not matter, and a restart reads
// the same), plus what its own link has moved so far. The session counts
// wholly in the period it began in, as the log will count it.
class PeriodUse {
  public:
    // Nothing is known without an allowance, or when the log cannot be read:
    // then nothing of the allowance is shown or rung for.
    void Begin(SessionRun& run);
    bool Known() const { return logged_.has_value(); }
    const BillingPeriod& Period() const { return period_; }

    // The period's use now: the log's part and the running session's bytes
    // so far, where they are known.
    quint64 UsedNow(const std::optional<DataVolume>& running) const;

  private:
    std::optional<quint64> logged_;
    BillingPeriod period_;
};

}  // namespace wendmark
