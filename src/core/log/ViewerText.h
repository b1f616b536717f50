// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/log/LogText.h"

namespace wendmark {

class MessageCatalogue;

// The text that the log viewer shows: the log's lines, above message 158
// when it holds no session. The log's lines stay in
// the file's bytes and are decoded only when they are looked at.
class ViewerText {
  public:
    ViewerText() = default;
    ViewerText(LogText log, const MessageCatalogue& messages);

    qsizetype LineCount() const { return log_.LineCount() + after_.size(); }
    QString Line(qsizetype line) const;
    // The length of the longest line, in bytes of the file for its lines (a
    // character each in Windows ANSI, at least one in UTF-8).
    qsizetype LongestLine() const;
    // Every line followed by CR LF, as the viewer's text reads; the lines
    // after the log have no line end after the last of them.
    QString WholeText() const;

  private:
    LogText log_;
    QStringList after_;
};

inline constexpr qsizetype kPrintPieceLength = 200;

// A text cut into the consecutive pieces that are printed one a line.
QStringList PrintPieces(const QString& text, qsizetype pieceLength = kPrintPieceLength);

}  // namespace wendmark
