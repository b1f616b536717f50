// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// Locales that differ in field order, separators, month names, scripts and
// digits.
const char* const kLocales[] = {"C",     "en_US", "en_GB", "de_DE", "fr_FR", "ru_RU",
                                "ja_JP", "ar_EG", "fa_IR", "hi_IN", "el_GR"};

TEST(LocaleFormats, EveryLongDateWrittenReadsBackAsItself) {
    const QDate dates[] = {QDate(2026, 12, 15), QDate(2026, 1, 1), QDate(1999, 2, 28),
                           QDate(2000, 2, 29), QDate(2069, 7, 4)};
    for (const char* name : kLocales) {
        const LocaleFormats formats{QLocale(QString::fromLatin1(name))};
        for (const QDate& date : dates) {
            const QString text = formats.LongDate(date);
            EXPECT_EQ(formats.ParseDate(text), date) << name << ": " << qPrintable(text);
        }
    }
}

}  // namespace
}  // namespace wendmark
