// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/LocaleFormats.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace wendmark {
namespace {

QString DetectSeparator(const QString& timeFormat) {
    const auto hour = std::find_if(timeFormat.cbegin(), timeFormat.cend(), [](QChar ch) {
        return ch == QLatin1Char('h') || ch == QLatin1Char('H');
    });
    for (qsizetype i = hour == timeFormat.cend() ? 0 : hour - timeFormat.cbegin();
         i < timeFormat.size(); ++i) {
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
        current.text += digit ? QChar(u'0' + ch.digitValue()) : ch.toCaseFolded();
    }
    flush();
    return tokens;
}

int FullYear(const Token& token) {
    const int value = token.text.toInt();
    if (token.text.size() > 2) {
        return value;
    }
    return value < 70 ? 2000 + value : 1900 + value;
}

using MonthName = LocaleFormats::MonthName;
// By their first word, longest first.
using MonthNames = QHash<QString, QList<MonthName>>;

// Every form of the locale's month names; a name that `names` holds
// already keeps its month, and one that two months share names neither.
void AddMonthNames(const QLocale& locale, MonthNames& names) {
    QHash<QStringList, int> own;
    for (int month = 1; month <= 12; ++month) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            for (const QString& form :
                 {locale.monthName(month, type), locale.standaloneMonthName(month, type)}) {
                QStringList words;
                bool number = false;
                for (const Token& token : Tokenize(form)) {
                    number = number || token.number;
                    words.append(token.text);
                }
                // Names such as "M05" are read from their numbers.
                if (words.isEmpty() || number) {
                    continue;
                }
                const int known = own.value(words, 0);
                own.insert(words, known == 0 || known == month ? month : -1);
            }
        }
    }
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        QList<MonthName>& sameStart = names[it.key().first()];
        const bool held = std::any_of(sameStart.cbegin(), sameStart.cend(),
                                      [&it](const MonthName& n) { return n.words == it.key(); });
        if (it.value() > 0 && !held) {
            sameStart.append(MonthName{it.key(), it.value()});
            std::stable_sort(sameStart.begin(), sameStart.end(),
                             [](const MonthName& a, const MonthName& b) {
                                 return a.words.size() > b.words.size();
                             });
        }
    }
}

// True when every month has a name of its own.
bool NamesEveryMonth(const MonthNames& names) {
    QSet<int> months;
    for (const QList<MonthName>& sameStart : names) {
        for (const MonthName& name : sameStart) {
            months.insert(name.month);
        }
    }
    return months.size() == 12;
}

// A date read from its numbers and the month that a word names (0: the
// month is a number too). `order` is the order of day, month and year that
// the writer's format gives them in.
std::optional<QDate> DateOfTokens(const QList<Token>& tokens, int month, QString order) {
    QList<Token> numbers;
    for (const Token& token : tokens) {
        if (token.number) {
            numbers.append(token);
        }
    }
    int day = 0;
    int year = 0;
    if (month != 0) {
        if (numbers.size() < 2) {
            return std::nullopt;
        }
        // Day and year: the year is the one of more than two digits, else
        // the one that the format puts last.
        order.remove(QLatin1Char('M'));
        const bool yearFirst = numbers.at(0).text.size() > 2 ||
                               (numbers.at(1).text.size() <= 2 && order.startsWith(u'y'));
        day = numbers.at(yearFirst ? 1 : 0).text.toInt();
        year = FullYear(numbers.at(yearFirst ? 0 : 1));
    } else {
        if (numbers.size() < 3) {
            return std::nullopt;
        }
        if (order.size() != 3 || numbers.at(0).text.size() > 2) {
            order = QStringLiteral("yMd");
        }
        for (int i = 0; i < 3; ++i) {
            const QChar field = order.at(i);
            const int value = numbers.at(i).text.toInt();
            if (field == QLatin1Char('d')) {
                day = value;
            } else if (field == QLatin1Char('M')) {
                month = value;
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

// Every month that the words of the text name: a weekday's name may be a
// month's too, so each is tried.
QList<int> MonthsOfTokens(const QList<Token>& tokens, const MonthNames& names) {
    QList<int> months;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto sameStart = names.constFind(tokens.at(i).text);
        if (tokens.at(i).number || sameStart == names.cend()) {
            continue;
        }
        for (const MonthName& name : *sameStart) {
            const qsizetype size = name.words.size();
            bool match = i + size <= tokens.size();
            for (qsizetype w = 1; match && w < size; ++w) {
                match = tokens.at(i + w).text == name.words.at(w);
            }
            if (match) {
                if (!months.contains(name.month)) {
                    months.append(name.month);
                }
                i += size - 1;
                break;
            }
        }
    }
    return months;
}

// The words that a locale may write around a date: its long date of that
// day and every form of the day's weekday and month names.
void AddWordsOf(const QLocale& locale, const QDate& date, QSet<QString>& words) {
    QString texts = locale.toString(date, QLocale::LongFormat);
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        texts += QLatin1Char(' ') + locale.dayName(date.dayOfWeek(), type) + QLatin1Char(' ') +
                 locale.standaloneDayName(date.dayOfWeek(), type) + QLatin1Char(' ') +
                 locale.monthName(date.month(), type) + QLatin1Char(' ') +
                 locale.standaloneMonthName(date.month(), type);
    }
    for (const Token& token : Tokenize(texts)) {
        if (!token.number) {
            words.insert(token.text);
        }
    }
}

// A reading agrees with the text when every word of the text is one that
// the locales could write for that day: a weekday of another day, or a
// word of another language, says the text means something else.
bool WordsAgree(const QList<Token>& tokens, const QSet<QString>& words) {
    return std::all_of(tokens.cbegin(), tokens.cend(), [&words](const Token& token) {
        return token.number || words.contains(token.text);
    });
}

// The days a text reads as: those whose words agree, and among them those
// that a locale writes exactly as the text (which decides between the
// readings of a text without a weekday).
struct Readings {
    QSet<QDate> agreeing;
    QSet<QDate> exact;

    std::optional<QDate> One() const {
        const QSet<QDate>& best = exact.isEmpty() ? agreeing : exact;
        return best.size() == 1 ? std::optional<QDate>(*best.cbegin()) : std::nullopt;
    }
};

bool SameTokens(const QList<Token>& a, const QList<Token>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const Token& x, const Token& y) { return x.text == y.text; });
}

// The days that the text reads as with these month names and this order of
// fields, kept where the words agree with the day in one of the locales.
void AddReadings(const QList<Token>& tokens, const MonthNames& months, const QString& order,
                 const QList<QLocale>& locales, Readings& readings) {
    QList<int> candidates = MonthsOfTokens(tokens, months);
    if (candidates.isEmpty()) {
        candidates.append(0);
    }
    for (const int month : candidates) {
        const std::optional<QDate> date = DateOfTokens(tokens, month, order);
        if (!date) {
            continue;
        }
        // The text as a locale writes that day, the common case, needs no
        // look at its words one by one.
        const bool exact = std::any_of(locales.cbegin(), locales.cend(), [&](const QLocale& l) {
            return SameTokens(tokens, Tokenize(l.toString(*date, QLocale::LongFormat)));
        });
        if (exact) {
            readings.exact.insert(*date);
            readings.agreeing.insert(*date);
            continue;
        }
        QSet<QString> words;
        for (const QLocale& locale : locales) {
            AddWordsOf(locale, *date, words);
        }
        if (WordsAgree(tokens, words)) {
            readings.agreeing.insert(*date);
        }
    }
}

// One way of writing long dates, shared by every locale that writes them
// alike.
struct DateNames {
    QLocale locale;
    MonthNames months;
    QString order;  // of day, month and year in the long date
    // Every word its long dates may hold, on any day.
    QSet<QString> words;
};

// A week of days in every month: each month's and each weekday's words.
QSet<QString> WordsOfEveryDay(const QLocale& locale) {
    QSet<QString> words;
    for (int month = 1; month <= 12; ++month) {
        AddWordsOf(locale, QDate(2026, month, 1), words);
    }
    for (int day = 2; day <= 7; ++day) {
        AddWordsOf(locale, QDate(2026, 1, day), words);
    }
    return words;
}

// What a locale's long dates are made of: locales that share it write them
// alike.
QString NamesKey(const QLocale& locale) {
    QString key = locale.dateFormat(QLocale::LongFormat) + locale.zeroDigit();
    for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
        for (int i = 1; i <= 12; ++i) {
            key += QLatin1Char('|') + locale.monthName(i, type) + QLatin1Char('|') +
                   locale.standaloneMonthName(i, type);
            if (i <= 7) {
                key += QLatin1Char('|') + locale.dayName(i, type) + QLatin1Char('|') +
                       locale.standaloneDayName(i, type);
            }
        }
    }
    return key;
}

// Every way of writing long dates that Qt knows, and which of them each
// month word may come from; built once, the first time a date of another
// locale is met.
class DateNameTable {
  public:
    static const DateNameTable& Get() {
        static const DateNameTable table;
        return table;
    }

    // The ways of writing that the text may come from.
    QList<qsizetype> Candidates(const QList<Token>& tokens) const {
        QList<qsizetype> found;
        qsizetype numbers = 0;
        for (const Token& token : tokens) {
            if (token.number) {
                ++numbers;
            } else {
                found += byMonthWord_.value(token.text);
            }
        }
        if (numbers >= 3) {
            found += numeric_;
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    const DateNames& At(qsizetype index) const { return names_.at(index); }

  private:
    DateNameTable() {
        QSet<QString> seen;
        const QList<QLocale> all = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : all) {
            const QString format = locale.dateFormat(QLocale::LongFormat);
            const QString order = FieldOrder(format);
            const QString key = NamesKey(locale);
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            DateNames names{locale, {}, order, WordsOfEveryDay(locale)};
            AddMonthNames(locale, names.months);
            const qsizetype index = names_.size();
            const bool wordMonth = format.contains(QStringLiteral("MMM"));
            for (auto it = names.months.cbegin(); wordMonth && it != names.months.cend(); ++it) {
                byMonthWord_[it.key()].append(index);
            }
            // Names such as "M11" are read from their numbers.
            if (!wordMonth || !NamesEveryMonth(names.months)) {
                numeric_.append(index);
            }
            names_.append(std::move(names));
        }
    }

    QList<DateNames> names_;
    QHash<QString, QList<qsizetype>> byMonthWord_;
    QList<qsizetype> numeric_;
};

// The readings of the text in every way of writing that Qt knows.
Readings OtherLocaleReadings(const QList<Token>& tokens) {
    const DateNameTable& table = DateNameTable::Get();
    Readings readings;
    for (const qsizetype index : table.Candidates(tokens)) {
        const DateNames& names = table.At(index);
        // Most locales that share a month's name are told apart by a word
        // they never write; reading the day is dearer.
        if (WordsAgree(tokens, names.words)) {
            AddReadings(tokens, names.months, names.order, {names.locale}, readings);
        }
    }
    return readings;
}

// A log holds one date a day; a file with more distinct dates than this is
// not a log worth remembering every reading of.
constexpr qsizetype kLongestReadCache = 1 << 16;

}  // namespace

LocaleFormats::LocaleFormats(QLocale locale)
    : locale_(std::move(locale)),
      separator_(DetectSeparator(locale_.timeFormat(QLocale::ShortFormat))),
      readings_(std::make_shared<QHash<QString, std::optional<QDate>>>()) {
    // The month names of the locale, then of English for a word the locale
    // does not use ("may" is November abbreviated in Basaa), so a long date
    // in English words reads back in every locale.
    AddMonthNames(locale_, monthNames_);
    AddMonthNames(QLocale(QLocale::English), monthNames_);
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
    // A log repeats each day's date on every line of that day; readers go
    // through whole logs, often more than once.
    if (const auto known = readings_->constFind(text); known != readings_->cend()) {
        return *known;
    }
    if (readings_->size() >= kLongestReadCache) {
        readings_->clear();
    }
    const std::optional<QDate> date = ReadLongDateOnce(text);
    readings_->insert(text, date);
    return date;
}

std::optional<QDate> LocaleFormats::ReadLongDateOnce(const QString& text) const {
    const QList<Token> tokens = Tokenize(text);
    // The reader's own locale first, and the C locale's English, in which
    // the program writes the dates its locale cannot.
    const bool wordMonth = !MonthsOfTokens(tokens, monthNames_).isEmpty();
    Readings own;
    AddReadings(
        tokens, monthNames_,
        FieldOrder(locale_.dateFormat(wordMonth ? QLocale::LongFormat : QLocale::ShortFormat)),
        {locale_, QLocale::c()}, own);
    if (const std::optional<QDate> date = own.One()) {
        return date;
    }
    // Then every other locale's: a log moves between machines and users
    // change their locale. A text that reads as different days in two of
    // them is not read at all, unless only one of them writes it so.
    return OtherLocaleReadings(tokens).One();
}

std::optional<QDate> LocaleFormats::ParseDate(const QString& text) const {
    const QList<Token> tokens = Tokenize(text);
    const QList<int> months = MonthsOfTokens(tokens, monthNames_);
    const int month = months.isEmpty() ? 0 : months.first();
    const QString format =
        locale_.dateFormat(month != 0 ? QLocale::LongFormat : QLocale::ShortFormat);
    return DateOfTokens(tokens, month, FieldOrder(format));
}

}  // namespace wendmark
