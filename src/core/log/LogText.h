// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/platform/TextFile.h"

namespace wendmark {

class MappedFile;

// Whether the line begins with the label, compared a word at a time: the
// labels of a log are a few to a few dozen bytes, and most lines differ
// from most labels in their first bytes.
inline bool BeginsWithLabel(QByteArrayView line, QByteArrayView label) {
    const qsizetype size = label.size();
    if (line.size() < size) {
        return false;
    }
    const char* text = line.data();
    const char* wanted = label.data();
    // The label's first and last word, which overlap where it is shorter
    // than two.
    auto sameEnds = [&](auto word) {
        constexpr qsizetype kWord = qsizetype(sizeof word);
        decltype(word) a;
        decltype(word) b;
        std::memcpy(&a, text, sizeof a);
        std::memcpy(&b, wanted, sizeof b);
        if (a != b) {
            return false;
        }
        std::memcpy(&a, text + size - kWord, sizeof a);
        std::memcpy(&b, wanted + size - kWord, sizeof b);
        return a == b;
    };
    if (size >= 8) {
        return size <= 16 ? sameEnds(quint64{})
                          : sameEnds(quint64{}) &&
                                std::memcmp(text + 8, wanted + 8, size_t(size - 8)) == 0;
    }
    if (size >= 4) {
        return sameEnds(quint32{});
    }
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != wanted[i]) {
            return false;
        }
    }
    return true;
}

class LogText {
  public:
    LogText() = default;
    explicit LogText(QByteArray bytes);

    // False (and the reason) when the file cannot be read.
    [[nodiscard]] static bool Load(const QString& path, LogText* text, FileError* error);

    qsizetype LineCount() const { return lineCount_; }
    // The line without its line end.
    QByteArrayView LineBytes(qsizetype line) const {
        if (line < 0 || line >= lineCount_) {
            return {};
        }
        const qsizetype begin = LineBegin(line);
        qsizetype end = LineBegin(line + 1);
        const char* data = bytes_.constData();
        if (end > begin && data[end - 1] == '\n') {
            --end;
            if (end > begin && data[end - 1] == '\r') {
                --end;
            }
        }
        return QByteArrayView(data + begin, end - begin);
    }
    QString Line(qsizetype line) const;
    bool IsEmptyLine(qsizetype line) const { return LineBytes(line).isEmpty(); }
    bool LineStartsWith(qsizetype line, QByteArrayView label) const {
        return BeginsWithLabel(LineBytes(line), label);
    }
    // The line's text from byte `from` on (a place where an ASCII character
    // begins) in UTF-8, decoded as Line() decodes the whole line: the line's
    // own bytes where they already are UTF-8, else `scratch`, which holds
    // them until the next call with it.
    QByteArrayView Utf8Text(qsizetype line, qsizetype from, QByteArray* scratch) const;
    // Where the line begins, and where the next one begins (or the end).
    qsizetype LineBegin(qsizetype line) const {
        if (line >= lineCount_) {
            return bytes_.size();
        }
        return wideStarts_.empty() ? qsizetype(starts_[size_t(line)]) : wideStarts_[size_t(line)];
    }
    qsizetype NextLineBegin(qsizetype line) const { return LineBegin(line + 1); }

    // True when another program cut the file short in place since it was
    // loaded: the bytes it took away read as zeros, and what was read from
    // them is not the log (the reader reports kMsgFileCutShortMeanwhile).
    bool CutShort() const;

    // Raw bytes over the file's mapping when loaded: valid while this text,
    // or a copy of it, lives.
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
    void IndexLines();
    QString DecodeWindowsAnsi(QByteArrayView bytes) const;

    std::shared_ptr<const MappedFile> file_;
    QByteArray bytes_;
    // Line starts as offsets; a file of 4 GiB or more keeps wide ones.
    std::vector<quint32> starts_;
    std::vector<qsizetype> wideStarts_;
    qsizetype lineCount_ = 0;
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
