// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "core/platform/LocaleFormats.h"

namespace wendmark {
namespace {

// Every month, every weekday, a leap day and both ends of a century.
const QDate kDates[] = {QDate(2026, 1, 1),  QDate(2026, 2, 28),  QDate(2026, 3, 9),
                        QDate(2026, 4, 14), QDate(2026, 5, 4),   QDate(2026, 6, 20),
                        QDate(2026, 7, 26), QDate(2026, 8, 5),   QDate(2026, 9, 17),
                        QDate(2026, 10, 4), QDate(2026, 11, 4),  QDate(2026, 12, 15),
                        QDate(2028, 2, 29), QDate(1999, 12, 31), QDate(2069, 7, 4)};

QList<QLocale> EveryLocale() {
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                    QLocale::AnyTerritory);
}

// The log's dates, written in one locale, read in another: the desktop's
// locale writes, a hook with no LANG (C) or a cron job reads.
TEST(LocaleFormats, EveryLocalesLongDateReadsBackInTheCLocale) {
    const LocaleFormats reader{QLocale::c()};
    const QList<QLocale> locales = EveryLocale();
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& locale : locales) {
        const LocaleFormats writer{locale};
        for (const QDate& date : kDates) {
            const QString text = writer.LongDate(date);
            EXPECT_EQ(writer.ReadLongDate(text), date)
                << qPrintable(locale.name()) << ": " << qPrintable(text);
            EXPECT_EQ(reader.ReadLongDate(text), date)
                << qPrintable(locale.name()) << ": " << qPrintable(text);
        }
    }
}

TEST(LocaleFormats, LongDatesOfDesktopLocalesReadBackInEachOther) {
    const char* const names[] = {"C",     "en_US", "en_GB", "de_DE", "fi_FI", "fr_FR", "pl_PL",
                                 "hr_HR", "ru_RU", "ja_JP", "ar_EG", "fa_IR", "hi_IN", "el_GR"};
    for (const char* writerName : names) {
        const LocaleFormats writer{QLocale(QString::fromLatin1(writerName))};
        for (const char* readerName : names) {
            const LocaleFormats reader{QLocale(QString::fromLatin1(readerName))};
            for (const QDate& date : kDates) {
                const QString text = writer.LongDate(date);
                EXPECT_EQ(reader.ReadLongDate(text), date)
                    << writerName << " -> " << readerName << ": " << qPrintable(text);
            }
        }
    }
}

// "listopada" is November in Polish and October in Croatian: the weekday
// says which, and without one the text is not read.
TEST(LocaleFormats, AWeekdayDecidesBetweenLocalesThatShareAMonthName) {
    struct Case {
        const char* reader;
        const char16_t* text;
        QDate expected;
    };
    const Case cases[] = {
        {"C", u"środa, 4 listopada 2026", QDate(2026, 11, 4)},
        {"C", u"nedjelja, 4. listopada 2026.", QDate(2026, 10, 4)},
        {"hr_HR", u"środa, 4 listopada 2026", QDate(2026, 11, 4)},
        {"pl_PL", u"nedjelja, 4. listopada 2026.", QDate(2026, 10, 4)},
        {"de_DE", u"Montag, 4. Mai 2026", QDate(2026, 5, 4)},
        {"C", u"Montag, 4. Mai 2026", QDate(2026, 5, 4)},
        {"fi_FI", u"Monday, 4 May 2026", QDate(2026, 5, 4)},
        // Two locales, two days.
        {"C", u"4 listopada 2026", QDate()},
        // A weekday that is not the date's.
        {"C", u"Dienstag, 4. Mai 2026", QDate()},
        {"de_DE", u"Dienstag, 4. Mai 2026", QDate()},
        {"C", u"Tuesday, 4 May 2026", QDate()},
        // Words no locale writes around a date.
        {"C", u"Montag, 4. Mai 2026 Wendmark", QDate()},
    };
    for (const Case& c : cases) {
        const LocaleFormats reader{QLocale(QString::fromLatin1(c.reader))};
        const std::optional<QDate> read = reader.ReadLongDate(QString::fromUtf16(c.text));
        EXPECT_EQ(read.value_or(QDate()), c.expected)
            << c.reader << ": " << qPrintable(QString::fromUtf16(c.text));
    }
}

}  // namespace
}  // namespace wendmark
