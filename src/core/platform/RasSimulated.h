// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include "core/platform/Ras.h"

namespace wendmark {

// A link that lives in a file: "up" while it is connected, anything else
// (or no file) while it is not. Hanging up writes "down". For tests and
// demonstrations without a modem.
class SimulatedLinks final : public DialUpLinks {
  public:
    static constexpr quint32 kHandle = 1;

    explicit SimulatedLinks(QString statePath);

    quint32 ActiveConnection() override;
    void HangUp(quint32 handle) override;

  private:
    QString statePath_;
};

}  // namespace wendmark
