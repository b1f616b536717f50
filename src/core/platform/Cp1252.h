#pragma once

#include <QByteArray>
#include <QString>

namespace wendmark {

// Text files of the program are Windows ANSI (code page 1252).
QString DecodeWindows1252(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray EncodeWindows1252(const QString& text);

}  // namespace wendmark
