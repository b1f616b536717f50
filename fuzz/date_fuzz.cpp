// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include "core/platform/Cp1252.h"
#include "core/platform/LocaleFormats.h"
#include "fuzz/FuzzInput.h"

// The first byte picks the locale; the rest is a date text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const wendmark::LocaleFormats& formats = FuzzFormats(data[0]);
    const std::optional<QDate> date =
        formats.ParseDate(wendmark::DecodeWindows1252(FuzzBytes(data + 1, size - 1)));
    if (date && !date->isValid()) {
        __builtin_trap();
    }
    // Every date the program writes reads back as itself.
    if (date && date->year() >= 1000 && date->year() <= 9999 &&
        formats.ParseDate(formats.LongDate(*date)) != *date) {
        __builtin_trap();
    }
    return 0;
}
