// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace wendmark::testing {

// Reads CSV as RFC 4180 defines it (quoted fields with doubled quotes, line
// breaks inside quotes, CR LF between records), on its own, so that a test
// checks the program's writer against the format rather than against itself.
// A malformed text (a quote inside an unquoted field, an unclosed quote)
// gives no records at all.
inline QList<QStringList> ReadCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    qsizetype i = 0;
    auto endField = [&] {
        record.append(field);
        field.clear();
        fieldWasQuoted = false;
    };
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || fieldWasQuoted) {
                return {};
            }
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text.at(i + 1) == QLatin1Char('\n')) {
            endField();
            records.append(record);
            record.clear();
            ++i;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            return {};  // RFC 4180 ends records with CR LF only
        } else {
            if (fieldWasQuoted) {
                return {};
            }
            field += c;
        }
        ++i;
    }
    if (quoted) {
        return {};
    }
    if (!field.isEmpty() || !record.isEmpty()) {
        endField();
        records.append(record);
    }
    return records;
}

}  // namespace wendmark::testing
