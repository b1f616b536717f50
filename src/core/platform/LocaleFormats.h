// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

namespace wendmark {

// The user's formats for times and dates, taken from the system locale
// (LC_ALL, LC_TIME, LANG).
class LocaleFormats {
  public:
    explicit LocaleFormats(QLocale locale = QLocale::system());

    // The character between hours and minutes in the locale's time format;
    // empty when it has none.
    QString TimeSeparator() const { return separator_; }
    // Two-digit 24-hour hours, the separator, two-digit minutes.
    QString ShortTime(const QTime& time) const;
    QString ShortDate(const QDate& date) const;
    // The locale's long date; the C locale's where ReadLongDate could not
    // take the locale's own text back to the same day.
    QString LongDate(const QDate& date) const;
    // Reads back a long date that the program wrote in any locale, with or
    // without its weekday name: in this locale's words or the C locale's,
    // else in those of every other locale, where the words must agree with
    // the day read (a weekday of that day, the month's name) and the
    // locales that read the text must read the same day, unless one day is
    // written exactly so. Each text is read once; later calls with it are
    // a look-up (so one thread at a time, as the program runs).
    std::optional<QDate> ReadLongDate(const QString& text) const;

    // Reads back any date text that ShortDate or LongDate wrote, in this
    // locale or in English, with or without a leading weekday name.
    std::optional<QDate> ParseDate(const QString& text) const;

    const QLocale& locale() const { return locale_; }

    // A month's name as the case-folded words it is written in ("de
    // gener"; names of several words whose words other months share).
    struct MonthName {
        QStringList words;
        int month = 0;
    };

  private:
    std::optional<QDate> ReadLongDateOnce(const QString& text) const;

    QLocale locale_;
    QString separator_;
    // Every month name of the locale and of English, case-folded.
    // by their first word, longest first
    QHash<QString, QList<MonthName>> monthNames_;
    // The long dates read so far; shared by copies, which read alike.
    std::shared_ptr<QHash<QString, std::optional<QDate>>> readings_;
};

}  // namespace wendmark
