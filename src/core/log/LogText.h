// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

#include "core/platform/TextFile.h"

namespace wendmark {

// A whole log file held as its bytes with the offset of every line, so that
// a reader can look at any line without splitting the text into strings
// first; a log of years stays quick to read.
class LogText {
  public:
    LogText() = default;
    explicit LogText(QByteArray bytes);

    // False (and the reason) when the file cannot be read.
    [[nodiscard]] static bool Load(const QString& path, LogText* text, FileError* error);

    qsizetype LineCount() const { return qsizetype(starts_.size()); }
    // The line without its line end.
    QByteArrayView LineBytes(qsizetype line) const;
    QString Line(qsizetype line) const;
    bool IsEmptyLine(qsizetype line) const { return LineBytes(line).isEmpty(); }
    bool LineStartsWith(qsizetype line, QByteArrayView label) const;
    // Where the line begins, and where the next one begins (or the end).
    qsizetype LineBegin(qsizetype line) const;
    qsizetype NextLineBegin(qsizetype line) const;

    const QByteArray& bytes() const { return bytes_; }
    bool EndsWithLineEnd() const { return bytes_.endsWith('\n'); }
    // A file that is valid UTF-8 and not plain ASCII is read as UTF-8; in
    // any other each line is read as UTF-8 where it is valid UTF-8 and as
    // Windows ANSI where it is not.
    bool IsUtf8() const { return utf8_; }

    // The text of a line, or of a line's end after its label (whose label
    // is ASCII or in the line's encoding): UTF-8 where the bytes are valid
    // UTF-8, Windows ANSI otherwise.
    QString Decode(QByteArrayView bytes) const;
    // The text in the file's encoding; false when a Windows ANSI file
    // cannot hold it and has to become UTF-8 as a whole. A file that
    // already mixes the two takes text that does not fit as UTF-8.
    bool Encode(const QString& text, QByteArray* bytes) const;

  private:
    QByteArray bytes_;
    std::vector<qsizetype> starts_;
    bool utf8_ = false;
    bool ascii_ = true;
    bool latin1_ = true;
    // Whether some line reads as UTF-8 in a file that is not UTF-8 as a
    // whole; found out when first needed.
    mutable std::optional<bool> mixed_;
};

// Whether any byte lies in [lowest, highest].
bool HasBytesIn(QByteArrayView bytes, unsigned char lowest, unsigned char highest);

bool IsUtf8Text(QByteArrayView bytes);

}  // namespace wendmark
