// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/Ras.h"

#include "core/platform/RasLinux.h"
#include "core/platform/RasSimulated.h"

namespace wendmark {

// Picks the link source from the environment: a non-empty WENDMARK_RAS_SIM is handed on as the
// state file's path and wins over WENDMARK_RAS_INTERFACES, which then goes unread.
std::unique_ptr<DialUpLinks> OpenDialUpLinks() {
    const QString simulated = qEnvironmentVariable("WENDMARK_RAS_SIM");
    if (!simulated.isEmpty()) {
        return std::make_unique<SimulatedLinks>(simulated);
    }
    return std::make_unique<PppLinks>(
        InterfacePatterns(qEnvironmentVariable("WENDMARK_RAS_INTERFACES")));
}

}  // namespace wendmark
