// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include "core/common/MessageCatalogue.h"

// The catalogue file that ships with the program, in the source tree.
inline QString ShippedCataloguePath() {
    return qEnvironmentVariable("WENDMARK_SOURCE_DIR") + QStringLiteral("/resources/wmk102.asc");
}

// Its messages.
inline wendmark::MessageCatalogue ShippedCatalogue() {
    return wendmark::LoadMessageCatalogue(ShippedCataloguePath()).catalogue;
}
