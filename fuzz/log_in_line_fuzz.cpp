// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/platform/Cp1252.h"
#include "core/platform/LocaleFormats.h"
#include "fuzz/FuzzInput.h"

// The first byte picks the locale; the rest follows the log-in label, so
// most inputs reach the time and date readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const wendmark::LocaleFormats& formats = FuzzFormats(data[0]);
    const wendmark::MessageCatalogue& messages = ShippedMessages();
    const QString rest = wendmark::DecodeWindows1252(FuzzBytes(data + 1, size - 1));
    for (const QString& line : {rest, messages[wendmark::kMsgLoggedIn] + rest}) {
        const std::optional<wendmark::LogInStart> start =
            wendmark::ParseLogInLine(line, messages, formats, formats.TimeSeparator());
        if (start && (!start->date.isValid() || !start->time.isValid())) {
            __builtin_trap();
        }
    }
    return 0;
}
