// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace wendmark {

// Windows ANSI (code page 1252), the encoding of every file the original
// program wrote.
QString DecodeWindows1252(QByteArrayView bytes);
// Appends the UTF-8 bytes of Windows ANSI bytes to `utf8`.
void AppendWindows1252AsUtf8(QByteArrayView bytes, QByteArray* utf8);
// Writes them at `out`, which has room for three bytes a byte and two more,
// and gives where they end.
char* WriteWindows1252AsUtf8(QByteArrayView bytes, char* out);
// Characters outside the code page become '?'.
QByteArray EncodeWindows1252(const QString& text);
// True when every character of the text has a place in the code page.
bool FitsWindows1252(const QString& text);

// The program's text files: Windows-1252 while every character fits, so
// files the original reads stay byte for byte what it wrote; UTF-8 when a
// character does not fit (or when the Windows-1252 bytes of a line would
// happen to read as UTF-8). Whatever EncodeText gives, DecodeText reads back
// exactly.
QByteArray EncodeText(const QString& text);
// The Windows-1252 bytes of the text, when every character fits and no line
// of them would read back as UTF-8; false otherwise.
bool Windows1252Text(const QString& text, QByteArray* bytes);

// Each line is read on its own: as UTF-8 when its bytes are valid UTF-8,
// as Windows-1252 otherwise. A file that one editor or a stray byte left
// with lines of both encodings thus reads right line by line.
QString DecodeText(QByteArrayView bytes);
QString DecodeLine(QByteArrayView line);

// What a file's lines hold beyond ASCII: nothing, only lines that read as
// UTF-8, only lines that read as Windows-1252, or lines of both.
enum class TextEncoding { Ascii, Utf8, Windows1252, Mixed };
TextEncoding EncodingOf(QByteArrayView bytes);
// True when the line holds a byte above 0x7F and is valid UTF-8.
bool ReadsAsUtf8(QByteArrayView line);

// The bytes in which new text goes into a file of that encoding: UTF-8 into
// UTF-8; Windows-1252 where it fits (EncodeText's rule) into the others.
// False when a Windows-1252 file cannot take the text and must become UTF-8
// as a whole; a mixed file is never converted and takes such text as UTF-8.
bool EncodeFor(TextEncoding file, const QString& text, QByteArray* bytes);

// The bytes of `lines`, an edited copy of the lines of the file `original`:
// the lines before and after the edit keep their bytes (a line without an
// end gets CR LF), the edited ones are encoded for the file (EncodeFor);
// when the file must become UTF-8, all of it is.
QByteArray EncodeEditedLines(QByteArrayView original, const QStringList& lines);

bool IsValidUtf8(QByteArrayView bytes);
bool IsAscii(const QByteArray& bytes);
bool IsAscii(const QString& text);

// True when the bytes look like a text this program could have written: no
// NUL, and either valid UTF-8 or Windows-1252 without control characters
// other than CR, LF and tab.
bool LooksLikeText(const QByteArray& bytes);
// True when a byte is a control character other than CR, LF and tab.
bool HoldsControls(QByteArrayView bytes);

}  // namespace wendmark
