// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include "core/config/Settings.h"
#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "fuzz/FuzzInput.h"

// Reads arbitrary bytes as the lines of a settings file, then writes the resulting record back
// into those same lines. No result is compared, so an input counts as a failure only when reading
// or writing crashes or trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wendmark::SettingsContext context{ShippedMessages(), QStringLiteral(":"),
                                            QStringLiteral("/nonexistent/wendmark")};
    QStringList lines = wendmark::SplitLines(wendmark::DecodeWindows1252(FuzzBytes(data, size)));
    wendmark::SettingsRecord settings;
    wendmark::ReadSettingsLines(settings, lines, context);
    wendmark::PutSettingsLines(settings, &lines, context);
    return 0;
}
