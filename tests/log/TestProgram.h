// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/common/MessageCatalogue.h"
#include "core/common/Program.h"
#include "core/platform/LocaleFormats.h"
#include "support/QtPrinters.h"
#include "support/RecordingBoxes.h"
#include "support/TestServices.h"

namespace wendmark::testing {

// The catalogue entries that the log and the charges use, in English.
inline MessageCatalogue LogCatalogue() {
    // The numbers are the keys that code looks texts up by. Tests also spell out durations such as
    // " 5 min" in their logs, so the wording of 15, 16, 17 and 21 has to keep matching them.
    MessageCatalogue messages;
    const std::pair<int, const char*> texts[] = {
        {1, "Wendmark"},
        {12, "Logged off at "},
        {13, "Logged in at "},
        {15, "sec"},
        {16, "min"},
        {17, "hr"},
        {21, "days"},
        {22, "and"},
        {25, " to "},
        {26, " on "},
        {27, "Duration"},
        {28, "Phone charge"},
        {29, "Access charge"},
        {44, "Title"},
        {45, "Comment"},
        {134, "Total: "},
        {138, "Sessions"},
        {141, "----"},
        {143, "From "},
        {149, "Duration: "},
        {150, "Total: "},
        {155, "The log file "},
        {156, " cannot be found."},
        {160, "Interrupted"},
        {162, "No session is open."},
    };
    for (const auto& [number, text] : texts) {
        messages.Set(number, QString::fromLatin1(text));
    }
    return messages;
}

// A program with the test catalogue, the given locale's formats and a
// recording message box.
struct TestProgram {
    explicit TestProgram(const QLocale& locale = QLocale::c()) : services(locale) {
        program.messages = LogCatalogue();
        // The services are built before this body runs, so the separator already follows the
        // locale that was passed in.
        program.timeSeparator = services.formats.TimeSeparator();
        program.settings.CurrencyName = QStringLiteral("Dollars");
    }
    // Declared first because members are built in this order: formats binds to a part of it, and
    // the initializer of program uses both it and boxes. Moving program up would hand it objects
    // that are not built yet.
    TestServices services;
    RecordingBoxes boxes;
    const LocaleFormats& formats = services.formats;
    Program program{{services.clock, services.formats, boxes, services.windows, services.sounds,
                     services.links, services.counters}};
};

}  // namespace wendmark::testing
