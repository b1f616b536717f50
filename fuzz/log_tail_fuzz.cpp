// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include "core/common/Program.h"
#include "core/log/LogTail.h"
#include "core/log/SessionLog.h"
#include "core/platform/Cp1252.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"
#include "fuzz/FuzzInput.h"

// The first byte picks the locale; the rest is the log. Each growing window
// of its end is cut as the tail reader cuts it and read back as a session
// end reads back the open session.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray log = FuzzBytes(data + 1, size - 1);
    const wendmark::LocaleFormats& formats = FuzzFormats(data[0]);
    const wendmark::SystemClock clock;
    wendmark::SilentBoxes boxes;
    wendmark::NoWindows windows;
    wendmark::NoSound sounds;
    wendmark::NoDialUpLinks links;
    const wendmark::NoLinkCounters counters;
    wendmark::Program program({clock, formats, boxes, windows, sounds, links, counters});
    program.messages = ShippedMessages();
    program.timeSeparator = formats.TimeSeparator();
    // A failure names the log; a path in no folder keeps that lookup cheap.
    program.settings.LogFilePath = QStringLiteral("/nonexistent/wendmark.log");
    wendmark::SessionLog sessionLog(wendmark::LogContextOf(program));
    for (qint64 window = 64;; window *= 4) {
        const wendmark::FileTail tail = wendmark::CutFileTail(log.right(window), log.size());
        if (!log.endsWith(tail.bytes) || tail.fileSize != log.size() ||
            (!tail.wholeFile && tail.bytes.size() > 0 &&
             log.at(log.size() - tail.bytes.size() - 1) != '\n')) {
            __builtin_trap();
        }
        const QStringList lines = wendmark::SplitLines(wendmark::DecodeWindows1252(tail.bytes));
        wendmark::LogInStart start;
        if (sessionLog.ReadOpenSession(lines, &start) == wendmark::LogOutcome::Done) {
            wendmark::FillStartFromLogIn(program.session, start, formats);
        }
        if (tail.wholeFile) {
            break;
        }
    }
    return 0;
}
