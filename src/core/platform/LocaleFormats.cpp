// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/LocaleFormats.h"

#include <QList>
#include <QRegularExpression>

namespace wendmark {
namespace {

QString DetectSeparator(const QString& timeFormat) {
    const qsizetype hour = timeFormat.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    for (qsizetype i = hour < 0 ? 0 : hour; i < timeFormat.size(); ++i) {
        const QChar ch = timeFormat.at(i);
        if (ch == QLatin1Char('h') || ch == QLatin1Char('H')) {
            continue;
        }
        if (ch == QLatin1Char('m')) {
            return {};
        }
        return ch == QLatin1Char('\'') ? QString() : QString(ch);
    }
    return {};
}

// The order in which day, month and year stand in a date format.
QString FieldOrder(const QString& format) {
    QString order;
    for (QChar ch : format) {
        const QChar field = ch == QLatin1Char('d')   ? QLatin1Char('d')
                            : ch == QLatin1Char('M') ? QLatin1Char('M')
                            : ch == QLatin1Char('y') ? QLatin1Char('y')
                                                     : QChar();
        if (!field.isNull() && !order.contains(field)) {
            order += field;
        }
    }
    return order;
}

struct Token {
    QString text;
    bool number = false;
};

QList<Token> Tokenize(const QString& text) {
    QList<Token> tokens;
    Token current;
    auto flush = [&] {
        if (!current.text.isEmpty()) {
            tokens.append(current);
        }
        current = Token{};
    };
    for (QChar ch : text) {
        const bool digit = ch.isDigit();
        // Vowel signs and accents written as marks belong to their word.
        const bool letter = ch.isLetter() || ch.isMark();
        if (!digit && !letter) {
            flush();
            continue;
        }
        if (!current.text.isEmpty() && current.number != digit) {
            flush();
        }
        current.number = digit;
        // Digits of every script count as the ASCII digit of their value.
        current.text += digit ? QChar(u'0' + ch.digitValue()) : ch;
    }
    flush();
    return tokens;
}

// A long date may begin with a weekday name ("Tuesday, 15 December 2026"):
// the date proper follows the first space after it.
QString WithoutWeekday(const QString& longDate) {
    if (longDate.isEmpty() || longDate.at(0).unicode() <= 64) {
        return longDate;
    }
    const qsizetype space = longDate.indexOf(QLatin1Char(' '), 1);
    return space < 0 ? longDate : longDate.mid(space + 1);
}

int FullYear(const Token& token) {
    const int value = token.text.toInt();
    if (token.text.size() > 2) {
        return value;
    }
    return value < 70 ? 2000 + value : 1900 + value;
}

}  // namespace

LocaleFormats::LocaleFormats(QLocale locale)
    : locale_(std::move(locale)),
      separator_(DetectSeparator(locale_.timeFormat(QLocale::ShortFormat))) {
    // Every form of every month's name, in the locale and in English. A
    // word that two of them share goes to the full name before the
    // abbreviation ("may" is November abbreviated in Basaa), so a long date
    // in English words reads back in every locale.
    const QLocale english(QLocale::English);
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (const QLocale* loc : {static_cast<const QLocale*>(&locale_), &english}) {
            for (int month = 1; month <= 12; ++month) {
                for (QString name :
                     {loc->monthName(month, type), loc->standaloneMonthName(month, type)}) {
                    name = name.toCaseFolded();
                    if (name.endsWith(QLatin1Char('.'))) {
                        name.chop(1);
                    }
                    if (!name.isEmpty() && !monthNames_.contains(name)) {
                        monthNames_.insert(name, month);
                    }
                }
            }
        }
    }
}

int LocaleFormats::MonthOfWord(const QString& word) const {
    return monthNames_.value(word.toCaseFolded(), 0);
}

QString LocaleFormats::ShortTime(const QTime& time) const {
    return QStringLiteral("%1%2%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(separator_)
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString LocaleFormats::ShortDate(const QDate& date) const {
    return locale_.toString(date, QLocale::ShortFormat);
}

QString LocaleFormats::LongDate(const QDate& date) const {
    const QString local = locale_.toString(date, QLocale::LongFormat);
    if (ReadLongDate(local) == date) {
        return local;
    }
    // A few locales write long dates that no reader here takes back (digits
    // of another script, month names split by combining marks); the log
    // must still be read back, so those dates stay in the C locale's words,
    // or in numbers should even those not come back.
    const QString c = QLocale::c().toString(date, QLocale::LongFormat);
    return ReadLongDate(c) == date ? c : date.toString(Qt::ISODate);
}

std::optional<QDate> LocaleFormats::ReadLongDate(const QString& text) const {
    // Should the date not begin with a weekday after all, the whole text
    // still holds it.
    const std::optional<QDate> date = ParseDate(WithoutWeekday(text));
    return date ? date : ParseDate(text);
}

std::optional<QDate> LocaleFormats::ParseDate(const QString& text) const {
    const QList<Token> tokens = Tokenize(text);
    int month = 0;
    QList<Token> numbers;
    for (const Token& token : tokens) {
        if (token.number) {
            numbers.append(token);
        } else if (month == 0) {
            month = MonthOfWord(token.text);
        }
    }
    int day = 0;
    int year = 0;
    if (month != 0) {
        if (numbers.size() < 2) {
            return std::nullopt;
        }
        // Day and year: the year is the one of more than two digits, else
        // the one that the locale's long format puts last.
        const bool yearFirst =
            numbers.at(0).text.size() > 2 ||
            (numbers.at(1).text.size() <= 2 &&
             FieldOrder(locale_.dateFormat(QLocale::LongFormat)).startsWith(QLatin1Char('y')));
        day = numbers.at(yearFirst ? 1 : 0).text.toInt();
        year = FullYear(numbers.at(yearFirst ? 0 : 1));
    } else {
        if (numbers.size() < 3) {
            return std::nullopt;
        }
        QString order = FieldOrder(locale_.dateFormat(QLocale::ShortFormat));
        if (order.size() != 3) {
            order = QStringLiteral("yMd");
        }
        if (numbers.at(0).text.size() > 2) {
            order = QStringLiteral("yMd");
        }
        for (int i = 0; i < 3; ++i) {
            const QChar field = order.at(i);
            if (field == QLatin1Char('d')) {
                day = numbers.at(i).text.toInt();
            } else if (field == QLatin1Char('M')) {
                month = numbers.at(i).text.toInt();
            } else {
                year = FullYear(numbers.at(i));
            }
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

}  // namespace wendmark
