// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// 0x80..0x9F differ from Latin-1; 0 marks the five undefined positions,
// which are passed through as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every byte gets a character: 0x80 gives U+20AC from the table, 0xE9 is outside it and stands for
// itself as in Latin-1, and 0x81 has a 0 entry and stays U+0081.
char16_t Windows1252Unit(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F && kHighControls[code - 0x80] != 0) {
        return kHighControls[code - 0x80];
    }
    return code;
}

// The code page byte of a character, or -1 when it has none.
int Windows1252Byte(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return unit;
    }
    // The table is searched backwards: U+20AC sits at index 0 and gives 0x80. A C1 control maps to
    // itself only at an undefined position, so U+0081 gives 0x81 but U+0080 gives -1, as its byte
    // already means U+20AC.
    for (int i = 0; i < 32; ++i) {
        const char16_t mapped = kHighControls[static_cast<size_t>(i)];
        if (mapped == unit || (mapped == 0 && unit == 0x80 + i)) {
            return 0x80 + i;
        }
    }
    return -1;
}

// Calls `each` with every line of the bytes, its line end included.
template <typename Each>
void ForEachLine(QByteArrayView bytes, Each each) {
    // A last line without a line feed is passed too, and empty bytes give no call. `each` returns
    // false to stop early; the views it gets point into the caller's bytes.
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype begin = 0;
    while (begin < size) {
        const void* end = std::memchr(data + begin, '\n', size_t(size - begin));
        const qsizetype next = end ? static_cast<const char*>(end) - data + 1 : size;
        if (!each(bytes.sliced(begin, next - begin))) {
            return;
        }
        begin = next;
    }
}

bool AllAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Takes off one CR LF or a lone LF; a CR without a line feed after it stays part of the line.
QByteArrayView WithoutLineEnd(QByteArrayView line) {
    if (line.endsWith('\n')) {
        line.chop(line.endsWith("\r\n") ? 2 : 1);
    }
    return line;
}

}  // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        text.append(QChar(Windows1252Unit(static_cast<unsigned char>(byte))));
    }
    return text;
}

namespace {

// The UTF-8 bytes of each code page byte, made once: the conversion of a
// log looks each byte up instead of working its bytes out.
struct Utf8Bytes {
    std::array<char, 3> bytes{};
    quint8 length = 0;
};

std::array<Utf8Bytes, 256> MakeUtf8Table() {
    std::array<Utf8Bytes, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const char16_t unit = Windows1252Unit(static_cast<unsigned char>(code));
        Utf8Bytes& entry = table[size_t(code)];
        // The length follows from the character: 0xE9 becomes C3 A9, and U+20AC, from byte 0x80,
        // becomes E2 82 AC. No character of the code page needs more than three bytes.
        if (unit < 0x80) {
            entry = {{char(unit), 0, 0}, 1};
        } else if (unit < 0x800) {
            entry = {{char(0xC0 | (unit >> 6)), char(0x80 | (unit & 0x3F)), 0}, 2};
        } else {
            entry = {{char(0xE0 | (unit >> 12)), char(0x80 | ((unit >> 6) & 0x3F)),
                      char(0x80 | (unit & 0x3F))},
                     3};
        }
    }
    return table;
}

}  // namespace

// Returns the position after the last byte that counts. `out` needs room for three bytes per input
// byte, since even an ASCII byte writes three and the next one overwrites the spare two.
char* WriteWindows1252AsUtf8(QByteArrayView bytes, char* out) {
    static const std::array<Utf8Bytes, 256> table = MakeUtf8Table();
    for (char byte : bytes) {
        const Utf8Bytes& utf8 = table[static_cast<unsigned char>(byte)];
        // All three are written, the length counted: no branch a byte.
        std::memcpy(out, utf8.bytes.data(), 3);
        out += utf8.length;
    }
    return out;
}

// `bytes` must not point into `utf8`, as the resize can move its buffer. One byte 0x80 grows the
// array by five, writes three and is cut back to three.
void AppendWindows1252AsUtf8(QByteArrayView bytes, QByteArray* utf8) {
    const qsizetype start = utf8->size();
    // Room for three bytes each (and the last one's spare two): cut after.
    utf8->resize(start + 3 * bytes.size() + 2);
    char* out = WriteWindows1252AsUtf8(bytes, utf8->data() + start);
    utf8->resize(out - utf8->constData());
}

// The code page's bytes of the text; false when a character has no place
// in it (it then stands as '?'). `high` tells whether a byte above 0x7F
// was written.
bool ToWindows1252(const QString& text, QByteArray* bytes, bool* high) {
    // One byte per UTF-16 unit, so a character outside the basic plane becomes two question marks.
    // The whole text is written even when something does not fit.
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

// Lossy where a character has no place in the code page; FitsWindows1252 tells beforehand whether
// that happens.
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
    return AllAscii(bytes);
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
}

bool IsValidUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

// A pure ASCII line is left out because it reads the same in both encodings and so decides
// nothing.
bool ReadsAsUtf8(QByteArrayView line) {
    return !AllAscii(line) && IsValidUtf8(line);
}

// Fitting the code page is not enough, because DecodeLine tries UTF-8 first. The characters U+00C3
// U+00A9 would be written as C3 A9 and read back as the single U+00E9, so one such line makes the
// whole text refused. `bytes` is filled even then.
bool Windows1252Text(const QString& text, QByteArray* bytes) {
    bool high = false;
    if (!ToWindows1252(text, bytes, &high)) {
        return false;
    }
    bool readsAsUtf8 = false;
    if (high) {
        ForEachLine(*bytes, [&readsAsUtf8](QByteArrayView line) {
            readsAsUtf8 = ReadsAsUtf8(line);
            // Stops at the first such line, which also keeps a later line from resetting the flag.
            return !readsAsUtf8;
        });
    }
    return !readsAsUtf8;
}

// Falls back to UTF-8 for the whole text, not for single lines, so the result has one encoding
// throughout.
QByteArray EncodeText(const QString& text) {
    QByteArray bytes;
    return Windows1252Text(text, &bytes) ? bytes : text.toUtf8();
}

QString DecodeLine(QByteArrayView line) {
    return IsValidUtf8(line) ? QString::fromUtf8(line) : DecodeWindows1252(line);
}

QString DecodeText(QByteArrayView bytes) {
    if (IsValidUtf8(bytes)) {
        return QString::fromUtf8(bytes);
    }
    QString text;
    text.reserve(bytes.size());
    // Reached when at least one line is not UTF-8; the others may still be, so each is decoded on
    // its own.
    ForEachLine(bytes, [&text](QByteArrayView line) {
        text += DecodeLine(line);
        return true;
    });
    return text;
}

TextEncoding EncodingOf(QByteArrayView bytes) {
    // ASCII is asked first because it is valid UTF-8 as well.
    if (AllAscii(bytes)) {
        return TextEncoding::Ascii;
    }
    if (IsValidUtf8(bytes)) {
        return TextEncoding::Utf8;
    }
    // The bytes as a whole are not UTF-8 here, so one line that reads as UTF-8 proves a mixture:
    // C3 A9 on one line and a lone E9 on the next give Mixed.
    bool utf8Line = false;
    ForEachLine(bytes, [&utf8Line](QByteArrayView line) {
        utf8Line = ReadsAsUtf8(line);
        return !utf8Line;
    });
    return utf8Line ? TextEncoding::Mixed : TextEncoding::Windows1252;
}

// False only for a Windows-1252 file that cannot take the text in its own encoding; the caller
// then has to convert the rest of the file too.
bool EncodeFor(TextEncoding file, const QString& text, QByteArray* bytes) {
    switch (file) {
        case TextEncoding::Utf8:
            *bytes = text.toUtf8();
            return true;
        case TextEncoding::Windows1252:
            return Windows1252Text(text, bytes);
        // Neither kind ties new text to one encoding, so EncodeText chooses.
        case TextEncoding::Ascii:
        case TextEncoding::Mixed:
            break;
    }
    *bytes = EncodeText(text);
    return true;
}

// Keeps the original bytes of the unchanged lines at the front and back and encodes only what lies
// between. With old lines A B C D and new lines A X D, front and back are both 1, and X replaces B
// C.
QByteArray EncodeEditedLines(QByteArrayView original, const QStringList& lines) {
    std::vector<QByteArrayView> old;
    ForEachLine(original, [&old](QByteArrayView line) {
        old.push_back(line);
        return true;
    });
    const auto same = [&](size_t oldLine, qsizetype newLine) {
        // Compared as decoded text without line ends, so a line counts as unchanged whichever
        // encoding or line end it has in the file.
        return DecodeLine(WithoutLineEnd(old[oldLine])) == lines.at(newLine);
    };
    const qsizetype count = lines.size();
    size_t front = 0;
    while (front < old.size() && qsizetype(front) < count && same(front, qsizetype(front))) {
        ++front;
    }
    size_t back = 0;
    // Both bounds leave out the lines the front has taken, so none is matched twice: cutting A A
    // down to A gives front 1 and back 0, and the second A goes.
    while (back < old.size() - front && qsizetype(back) < count - qsizetype(front) &&
           same(old.size() - 1 - back, count - 1 - qsizetype(back))) {
        ++back;
    }
    QByteArray edited;
    const QString editedText =
        JoinLines(lines.mid(qsizetype(front), count - qsizetype(front) - qsizetype(back)));
    // When the edit does not fit an ANSI file, all lines are written anew as UTF-8 and no original
    // bytes are kept.
    if (!EncodeFor(EncodingOf(original), editedText, &edited)) {
        return JoinLines(lines).toUtf8();
    }
    QByteArray bytes;
    bytes.reserve(original.size() + edited.size());
    const auto keep = [&bytes](QByteArrayView line) {
        bytes.append(line);
        // Only the last original line can lack its line feed; without one added, whatever follows
        // would run into it.
        if (!line.endsWith('\n')) {
            bytes.append("\r\n");
        }
    };
    std::for_each(old.begin(), old.begin() + qsizetype(front), keep);
    bytes.append(edited);
    std::for_each(old.end() - qsizetype(back), old.end(), keep);
    return bytes;
}

bool LooksLikeText(const QByteArray& bytes) {
    // Asked before the UTF-8 test, which a zero byte would pass.
    if (bytes.contains('\0')) {
        return false;
    }
    if (IsValidUtf8(bytes)) {
        return true;
    }
    // Bytes that are not UTF-8 can still be ANSI text, so only control characters rule them out.
    return !HoldsControls(bytes);
}

// Tab, CR and LF are allowed, while zero and 0x7F count as controls. Bytes from 0x80 up do not,
// since the code page puts printable characters there.
bool HoldsControls(QByteArrayView bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code < 0x20 && code != '\r' && code != '\n' && code != '\t') || code == 0x7F;
    });
}

}  // namespace wendmark
