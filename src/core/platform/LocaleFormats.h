// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QTime>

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
    // Reads a long date back, with or without a leading weekday name.
    std::optional<QDate> ReadLongDate(const QString& text) const;

    // Reads back any date text that ShortDate or LongDate wrote, in this
    // locale or in English, with or without a leading weekday name.
    std::optional<QDate> ParseDate(const QString& text) const;

    const QLocale& locale() const { return locale_; }

  private:
    // 1 to 12 when the word names a month in the locale or in English.
    int MonthOfWord(const QString& word) const;

    QLocale locale_;
    QString separator_;
    QHash<QString, int> monthNames_;
};

}  // namespace wendmark
