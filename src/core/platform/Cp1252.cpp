// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/Cp1252.h"

#include <algorithm>
#include <array>

namespace wendmark {
namespace {

// 0x80..0x9F differ from Latin-1; 0 marks the five undefined positions,
// which are passed through as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code page byte of a character, or -1 when it has none.
int Windows1252Byte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return unit;
    }
    for (int i = 0; i < 32; ++i) {
        const char16_t mapped = kHighControls[static_cast<size_t>(i)];
        if (mapped == unit || (mapped == 0 && unit == 0x80 + i)) {
            return 0x80 + i;
        }
    }
    return -1;
}

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        char16_t unit = code;
        if (code >= 0x80 && code <= 0x9F && kHighControls[code - 0x80] != 0) {
            unit = kHighControls[code - 0x80];
        }
        text.append(QChar(unit));
    }
    return text;
}

// The code page's bytes of the text; false when a character has no place
// in it (it then stands as '?'). `high` tells whether a byte above 0x7F
// was written.
bool ToWindows1252(const QString& text, QByteArray* bytes, bool* high) {
    bytes->resize(text.size());
    char* out = bytes->data();
    bool fits = true;
    bool anyHigh = false;
    for (QChar ch : text) {
        const char16_t unit = ch.unicode();
        const int byte = unit < 0x80 ? unit : Windows1252Byte(unit);
        fits = fits && byte >= 0;
        anyHigh = anyHigh || byte >= 0x80;
        *out++ = byte < 0 ? '?' : static_cast<char>(byte);
    }
    if (high) {
        *high = anyHigh;
    }
    return fits;
}

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray bytes;
    ToWindows1252(text, &bytes, nullptr);
    return bytes;
}

bool FitsWindows1252(const QString& text) {
    QByteArray bytes;
    return ToWindows1252(text, &bytes, nullptr);
}

bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
}

bool IsValidUtf8(const QByteArray& bytes) {
    return bytes.isValidUtf8();
}

QByteArray EncodeText(const QString& text) {
    QByteArray bytes;
    bool high = false;
    // High bytes that happen to form UTF-8 would be read as UTF-8.
    if (ToWindows1252(text, &bytes, &high) && (!high || !bytes.isValidUtf8())) {
        return bytes;
    }
    return text.toUtf8();
}

QString DecodeText(const QByteArray& bytes) {
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

bool LooksLikeText(const QByteArray& bytes) {
    if (bytes.contains('\0')) {
        return false;
    }
    if (IsValidUtf8(bytes)) {
        return true;
    }
    return std::none_of(bytes.begin(), bytes.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code < 0x20 && code != '\r' && code != '\n' && code != '\t') || code == 0x7F;
    });
}

}  // namespace wendmark
