// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// Initialization files: "[Section]" lines, then "Key=Value" lines. Section
// and key names match without regard to case; a value is read whole up to
// the end of its line, without the blanks around it and without one pair of
// enclosing double quotes.

// The stored value, or `fallback` when the file, the section or the key is
// missing. A key with an empty value gives the empty text.
QString ReadProfileText(const QString& path, const QString& section, const QString& key,
                        const QString& fallback);

// Creates the file, the section or the key as needed and replaces the value;
// every other line stays as it was. False when the file cannot be written,
// in which case it is left as it was.
[[nodiscard]] bool WriteProfileText(const QString& path, const QString& section, const QString& key,
                                    const QString& value);

// The same two operations on a file's text held in memory, for callers that
// write many keys at once and for tests.
QString ReadProfileValue(const QStringList& lines, const QString& section, const QString& key,
                         const QString& fallback);
void SetProfileValue(QStringList* lines, const QString& section, const QString& key,
                     const QString& value);

}  // namespace wendmark
