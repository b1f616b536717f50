// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "BenchLog.h"

#include <QDate>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "core/platform/LocaleFormats.h"

namespace wendmark {

// Builds a synthetic log in memory, sized by the number of sessions, and loads the message
// catalogue whose texts label its lines. Labels and charges are encoded once up front, so that the
// loop mostly joins ready-made bytes and stays quick for very long logs.
QByteArray LogOfSessions(int sessions, const MessageCatalogue& m, const LocaleFormats& formats) {
    // One encoding for the whole file, as the program keeps it: Windows-1252
    // while the locale's dates fit it, else UTF-8.
    const QDate first(2016, 1, 1);
    // The firsts of the twelve months of 2016 fall on all seven weekdays too, so each month and
    // weekday name is tried.
    bool fits = true;
    for (int month = 0; month < 12; ++month) {
        fits = fits && FitsWindows1252(formats.LongDate(first.addMonths(month)));
    }
    auto encode = [fits](const QString& text) {
        return fits ? EncodeWindows1252(text) : text.toUtf8();
    };
    // Despite its name, this gives the encoding chosen above for the whole file.
    auto utf8 = [&m, &encode](int number) { return encode(m[number]); };
    const QByteArray logIn = utf8(kMsgLoggedIn);
    const QByteArray logOff = utf8(kMsgLoggedOff);
    const QByteArray on = utf8(kMsgOn);
    const QByteArray title = utf8(kMsgTitleLabel) + " = Mail and news ";
    const QByteArray lines = utf8(kMsgDuration) + " =  5 min\r\n" + utf8(kMsgBandCharge) +
                             " =  0.30 Dollars\r\n" + utf8(kMsgHourlyCharge) +
                             " =  0.09 Dollars\r\n" + utf8(kMsgTotal) + " 0.39 Dollars\r\n";
    const QByteArray comment = utf8(kMsgCommentLabel) + " = the line was slow tonight\r\n";
    QByteArray text =
        utf8(1) + " -  session log\r\n\r\n" + utf8(138) + "\r\n\r\n" + utf8(141) + "\r\n\r\n";
    // Widened before the product, as ten million sessions times 250 would overflow an int.
    text.reserve(qsizetype(sessions) * 250 + text.size());
    QByteArray date;
    for (int i = 0; i < sessions; ++i) {
        // Thirty sessions share a day, so a date is formatted once for them all: session 65 falls
        // on 3 January 2016.
        if (i % 30 == 0) {
            date = on + encode(formats.LongDate(first.addDays(i / 30))) + "\r\n";
        }
        if (i % 3 == 0) {
            text += title + QByteArray::number(i) + "\r\n";
        }
        text += logIn + "10:00:00" + date + logOff + "10:05:00" + date + lines;
        if (i % 5 == 0) {
            text += comment;
        }
        text += "\r\n";
    }
    return text;
}

MessageCatalogue ShippedCatalogue() {
    return LoadMessageCatalogue(QStringLiteral(WENDMARK_SOURCE_DIR "/resources/wmk102.asc"))
        .catalogue;
}

}  // namespace wendmark
