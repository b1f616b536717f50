#pragma once

#include <QDate>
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
    QString LongDate(const QDate& date) const;

    // Reads back any date text that ShortDate or LongDate wrote, in this
    // locale or in English, with or without a leading weekday name.
    std::optional<QDate> ParseDate(const QString& text) const;

    const QLocale& locale() const { return locale_; }

  private:
    QLocale locale_;
    QString separator_;
};

}  // namespace wendmark
