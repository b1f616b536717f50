// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include <QLocale>

#include "core/common/WindowSettingsFile.h"
#include "core/platform/Cp1252.h"
#include "core/platform/TextFile.h"
#include "fuzz/FuzzInput.h"

namespace {

bool SameWindows(const wendmark::WindowSettings& a, const wendmark::WindowSettings& b) {
    return a.mainLeft == b.mainLeft && a.mainTop == b.mainTop && a.viewerLeft == b.viewerLeft &&
           a.viewerTop == b.viewerTop && a.viewerWidth == b.viewerWidth &&
           a.viewerHeight == b.viewerHeight && a.watchLeft == b.watchLeft &&
           a.watchTop == b.watchTop && a.watchState == b.watchState;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The window settings file needs none of the services.
    static const wendmark::SystemClock clock;
    static const wendmark::LocaleFormats formats(QLocale::c());
    static wendmark::SilentBoxes boxes;
    static wendmark::NoWindows windows;
    static wendmark::NoSound sounds;
    static wendmark::NoDialUpLinks links;
    static const wendmark::NoLinkCounters counters;
    wendmark::Program program({clock, formats, boxes, windows, sounds, links, counters});
    program.messages = ShippedMessages();
    const QStringList lines =
        wendmark::SplitLines(wendmark::DecodeWindows1252(FuzzBytes(data, size)));
    QStringList written;
    if (wendmark::ReadWindowSettingsLines(program, lines) ==
        wendmark::WindowSettingsLayout::Current) {
        written = lines;
    }
    // Whatever was read must be written back and read again the same way.
    wendmark::PutWindowSettingsLines(program, &written);
    wendmark::Program again(program.services());
    again.messages = program.messages;
    if (wendmark::ReadWindowSettingsLines(again, written) !=
            wendmark::WindowSettingsLayout::Current ||
        !SameWindows(again.windows, program.windows)) {
        __builtin_trap();
    }
    return 0;
}
