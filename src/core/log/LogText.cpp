// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogText.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"
#include "core/platform/MappedFile.h"

namespace wendmark {

bool IsUtf8Text(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        unsigned int lowest = 0;
        if ((lead & 0xE0) == 0xC0) {
            follow = 1;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            follow = 2;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            follow = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (i + follow >= size) {
            return false;
        }
        unsigned int code = lead & (0x3F >> follow);
        for (int k = 1; k <= follow; ++k) {
            const unsigned char next = data[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += follow + 1;
    }
    return true;
}

bool HasBytesIn(QByteArrayView bytes, unsigned char lowest, unsigned char highest) {
    // Kept branch-free so that the compiler can take many bytes at a time.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char span = highest - lowest;
    constexpr qsizetype kChunk = 4096;
    for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
        const qsizetype end = std::min(bytes.size(), at + kChunk);
        unsigned char found = 0;
        for (qsizetype i = at; i < end; ++i) {
            found |=
                static_cast<unsigned char>(static_cast<unsigned char>(data[i] - lowest) <= span);
        }
        if (found) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether any byte has its high bit set, eight bytes at a time.
bool HasHighBytes(QByteArrayView bytes) {
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    constexpr qsizetype kChunk = 4096;
    qsizetype at = 0;
    for (; at + kChunk <= size; at += kChunk) {
        quint64 found = 0;
        for (qsizetype i = at; i < at + kChunk; i += 8) {
            quint64 word;
            std::memcpy(&word, data + i, sizeof word);
            found |= word;
        }
        if (found & kHigh) {
            return true;
        }
    }
    return HasBytesIn(bytes.sliced(at), 0x80, 0xFF);
}

}  // namespace

LogText::LogText(QByteArray bytes) : bytes_(std::move(bytes)) {
    IndexLines();
}

void LogText::IndexLines() {
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    const bool wide = size > qsizetype(std::numeric_limits<quint32>::max());
    // Room for the lines that the first mebibyte's lines foretell, and a
    // quarter more: a grown index would be copied whole, and room never
    // written costs no memory.
    constexpr qsizetype kSample = qsizetype(1) << 20;
    bool reserved = size <= kSample;
    // The high bytes are looked for a mebibyte behind the line ends, while
    // those bytes are still in the cache: a long log is read from memory
    // once.
    constexpr qsizetype kWindow = qsizetype(1) << 20;
    bool high = false;
    qsizetype looked = 0;
    qsizetype begin = 0;
    while (begin < size) {
        if (!reserved && begin >= kSample) {
            const qsizetype lines = qsizetype(wide ? wideStarts_.size() : starts_.size());
            const auto foretold = size_t(double(lines) * double(size) / double(begin) * 1.25);
            if (wide) {
                wideStarts_.reserve(foretold);
            } else {
                starts_.reserve(foretold);
            }
            reserved = true;
        }
        if (wide) {
            wideStarts_.push_back(begin);
        } else {
            starts_.push_back(quint32(begin));
        }
        const void* end = std::memchr(data + begin, '\n', size_t(size - begin));
        begin = end ? static_cast<const char*>(end) - data + 1 : size;
        if (!high && begin - looked >= kWindow) {
            high = HasHighBytes(QByteArrayView(data + looked, begin - looked));
            looked = begin;
        }
    }
    lineCount_ = qsizetype(wide ? wideStarts_.size() : starts_.size());
    ascii_ = !high && !HasHighBytes(QByteArrayView(data + looked, size - looked));
    latin1_ = ascii_ || !HasBytesIn(bytes_, 0x80, 0x9F);
    utf8_ = !ascii_ && IsUtf8Text(bytes_);
}

bool LogText::Load(const QString& path, LogText* text, FileError* error) {
    std::shared_ptr<const MappedFile> file = MappedFile::Open(path, error);
    if (!file) {
        return false;
    }
    LogText loaded;
    loaded.bytes_ = QByteArray::fromRawData(file->bytes().data(), file->bytes().size());
    loaded.file_ = std::move(file);
    loaded.IndexLines();
    if (loaded.CutShort()) {
        if (error != nullptr) {
            *error = FileError{path, kMsgFileCutShortMeanwhile, {}};
        }
        return false;
    }
    *text = std::move(loaded);
    return true;
}

bool LogText::CutShort() const {
    return file_ && file_->CutShort();
}

QString LogText::Line(qsizetype line) const {
    return Decode(LineBytes(line));
}

QByteArrayView LogText::Utf8Text(qsizetype line, qsizetype from, QByteArray* scratch) const {
    const QByteArrayView bytes = LineBytes(line);
    const QByteArrayView part = bytes.sliced(std::min(from, bytes.size()));
    if (utf8_ || ascii_ || !HasHighBytes(part) || ReadsAsUtf8(bytes)) {
        return part;
    }
    *scratch = DecodeWindowsAnsi(part).toUtf8();
    return *scratch;
}

QString LogText::Decode(QByteArrayView bytes) const {
    if (utf8_ || (!ascii_ && ReadsAsUtf8(bytes))) {
        return QString::fromUtf8(bytes);
    }
    return DecodeWindowsAnsi(bytes);
}

QString LogText::DecodeWindowsAnsi(QByteArrayView bytes) const {
    // Without bytes 0x80 to 0x9F, Windows ANSI is Latin-1.
    return latin1_ ? QString::fromLatin1(bytes) : DecodeWindows1252(bytes);
}

bool LogText::Encode(const QString& text, QByteArray* bytes) const {
    if (utf8_) {
        *bytes = text.toUtf8();
        return true;
    }
    if (ascii_) {
        // Plain ASCII so far: the text decides, as for any new file.
        *bytes = EncodeText(text);
        return true;
    }
    // Only text that a Windows ANSI file cannot take needs to know whether
    // the file mixes the two.
    if (Windows1252Text(text, bytes)) {
        return true;
    }
    if (!mixed_) {
        mixed_ = EncodingOf(bytes_) == TextEncoding::Mixed;
    }
    return EncodeFor(*mixed_ ? TextEncoding::Mixed : TextEncoding::Windows1252, text, bytes);
}

}  // namespace wendmark
