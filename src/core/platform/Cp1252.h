// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>

namespace wendmark {

// Windows ANSI (code page 1252), the encoding of every file the original
// program wrote.
QString DecodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray EncodeWindows1252(const QString& text);
// True when every character of the text has a place in the code page.
bool FitsWindows1252(const QString& text);

// The program's text files: Windows-1252 while every character fits, so
// files the original reads stay byte for byte what it wrote; UTF-8 when a
// character does not fit (or when the Windows-1252 bytes would happen to
// read as UTF-8). Whatever EncodeText gives, DecodeText reads back exactly.
QByteArray EncodeText(const QString& text);
// Valid UTF-8 is read as UTF-8, anything else as Windows-1252.
QString DecodeText(const QByteArray& bytes);
bool IsValidUtf8(const QByteArray& bytes);
bool IsAscii(const QByteArray& bytes);
bool IsAscii(const QString& text);

// True when the bytes look like a text this program could have written: no
// NUL, and either valid UTF-8 or Windows-1252 without control characters
// other than CR, LF and tab.
bool LooksLikeText(const QByteArray& bytes);

}  // namespace wendmark
