// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include "core/common/WindowSettingsFile.h"
#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "fuzz/FuzzInput.h"

namespace {

// Checks that window settings survive a round trip: arbitrary bytes are read as lines, written out
// and read again, and a difference traps. This comparison covers the nine window values only; the
// settings file path is written but not compared.
bool SameWindows(const wendmark::WindowSettings& a, const wendmark::WindowSettings& b) {
    return a.mainLeft == b.mainLeft && a.mainTop == b.mainTop && a.viewerLeft == b.viewerLeft &&
           a.viewerTop == b.viewerTop && a.viewerWidth == b.viewerWidth &&
           a.viewerHeight == b.viewerHeight && a.watchLeft == b.watchLeft &&
           a.watchTop == b.watchTop && a.watchState == b.watchState;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wendmark::MessageCatalogue& messages = ShippedMessages();
    const QStringList lines =
        wendmark::SplitLines(wendmark::DecodeWindows1252(FuzzBytes(data, size)));
    const wendmark::WindowSettingsLines read = wendmark::ReadWindowSettingsLines(lines, messages);
    QStringList written;
    // Lines in the current layout go to the writer as they were read; for any other layout it
    // starts from an empty list.
    if (read.layout == wendmark::WindowSettingsLayout::Current) {
        written = lines;
    }
    // Whatever was read must be written back and read again the same way.
    wendmark::PutWindowSettingsLines(read.windows, read.settingsFilePath.value_or(QString()),
                                     &written);
    const wendmark::WindowSettingsLines again =
        wendmark::ReadWindowSettingsLines(written, messages);
    // The second read must find the current layout whatever the first one found.
    if (again.layout != wendmark::WindowSettingsLayout::Current ||
        !SameWindows(again.windows, read.windows)) {
        __builtin_trap();
    }
    return 0;
}
