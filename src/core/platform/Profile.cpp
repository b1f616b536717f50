// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/Profile.h"

#include <QStringList>

#include "core/platform/FileLookup.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// The name of a "[Name]" line, or a null text for any other line.
QString SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return {};
    }
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    const QString name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
    return name.trimmed().isNull() ? QStringLiteral("") : name.trimmed();
}

bool IsQuoted(const QString& value) {
    return value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
           value.endsWith(QLatin1Char('"'));
}

// As the profile functions of the original's system do, one pair of double
// quotes around a value is not part of it.
QString WithoutEnclosingQuotes(const QString& value) {
    return IsQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

bool IsKeyLine(const QString& line, const QString& key, QString* value) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';'))) {
        return false;
    }
    if (line.left(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    if (value) {
        *value = WithoutEnclosingQuotes(line.mid(equals + 1).trimmed());
    }
    return true;
}

// Index of the section's "[Name]" line, or -1.
qsizetype FindSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = SectionName(lines.at(i));
        if (!name.isNull() && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// One past the section's last line.
qsizetype SectionEnd(const QStringList& lines, qsizetype header) {
    qsizetype end = header + 1;
    while (end < lines.size() && SectionName(lines.at(end)).isNull()) {
        ++end;
    }
    return end;
}

// Line breaks inside a value would end it early and spill the rest into
// the file as lines of their own.
QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString ReadProfileValue(const QStringList& lines, const QString& section, const QString& key,
                         const QString& fallback) {
    const qsizetype header = FindSection(lines, section);
    if (header < 0) {
        return fallback;
    }
    const qsizetype end = SectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        QString value;
        if (IsKeyLine(lines.at(i), key, &value)) {
            return value;
        }
    }
    return fallback;
}

void SetProfileValue(QStringList* lines, const QString& section, const QString& key,
                     const QString& value) {
    // A value that itself begins and ends with a quote keeps them only
    // inside another pair.
    const QString text = IsQuoted(value.trimmed())
                             ? QLatin1Char('"') + OneLine(value) + QLatin1Char('"')
                             : OneLine(value);
    const QString entry = OneLine(key) + QLatin1Char('=') + text;
    qsizetype header = FindSection(*lines, section);
    if (header < 0) {
        if (!lines->isEmpty() && !lines->last().trimmed().isEmpty()) {
            lines->append(QString());
        }
        lines->append(QLatin1Char('[') + OneLine(section) + QLatin1Char(']'));
        lines->append(entry);
        return;
    }
    const qsizetype end = SectionEnd(*lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (IsKeyLine(lines->at(i), key, nullptr)) {
            (*lines)[i] = entry;
            return;
        }
    }
    // A new key goes after the section's last entry, before blank lines
    // that separate it from the next section.
    qsizetype insertAt = end;
    while (insertAt > header + 1 && lines->at(insertAt - 1).trimmed().isEmpty()) {
        --insertAt;
    }
    lines->insert(insertAt, entry);
}

QString ReadProfileText(const QString& path, const QString& section, const QString& key,
                        const QString& fallback) {
    QStringList lines;
    if (!ReadTextLines(ResolvePathIgnoringCase(path), &lines)) {
        return fallback;
    }
    return ReadProfileValue(lines, section, key, fallback);
}

bool WriteProfileText(const QString& path, const QString& section, const QString& key,
                      const QString& value) {
    const QString target = ResolvePathIgnoringCase(path);
    QStringList lines;
    if (FileExistsIgnoringCase(path) && !ReadTextLines(target, &lines)) {
        return false;
    }
    SetProfileValue(&lines, section, key, value);
    return ReplaceTextLines(target, lines);
}

}  // namespace wendmark
