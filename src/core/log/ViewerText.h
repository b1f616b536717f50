// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/log/LazyLineIndex.h"
#include "core/platform/TextFile.h"

namespace wendmark {

class MappedFile;
class MessageCatalogue;
class SessionLog;

// The text that the log viewer shows: the log's lines, above message 158
// when it holds no session. The log's lines stay in the file's bytes, are
// found as far as they are looked at (the rest a piece at a time,
// `FindMore`) and decoded only when they are shown, each line on its own:
// UTF-8 where its bytes are valid UTF-8, Windows ANSI where they are not.
class ViewerText {
  public:
    ViewerText() = default;
    ViewerText(QByteArray bytes, const MessageCatalogue& messages);
    ViewerText(std::shared_ptr<const MappedFile> file, const MessageCatalogue& messages);

    // The lines found so far (all of them once `Whole`), and the longest of
    // them in bytes of the file (a character each in Windows ANSI, at least
    // one in UTF-8).
    qsizetype KnownLineCount() const;
    qsizetype LongestKnownLine() const;
    bool Whole() const { return lines_.Whole(); }
    void FindMore() const;
    void FindAll() const { lines_.FindAll(); }

    // These find every line first.
    qsizetype LineCount() const;
    qsizetype LongestLine() const;
    // Every line followed by CR LF, as the viewer's text reads; the lines
    // after the log have no line end after the last of them.
    QString WholeText() const;

    QString Line(qsizetype line) const;

    // True when another program cut the file short in place while it was
    // shown: the lines it took away read as zero bytes.
    bool CutShort() const;

  private:
    void LookForSessions(const MessageCatalogue& messages);

    std::shared_ptr<const MappedFile> file_;
    QByteArray bytes_;
    // Looked up on demand by readers that hold the text as const.
    mutable LazyLineIndex lines_;
    QStringList after_;
};

// The viewer's text of the log file at `path`; a file that cannot be read
// is told in the log's box and shows as an empty log.
ViewerText ReadViewerTextOrTell(SessionLog& log, const QString& path,
                                const MessageCatalogue& messages);

inline constexpr qsizetype kPrintPieceLength = 200;

// A text cut into the consecutive pieces that are printed one a line.
QStringList PrintPieces(const QString& text, qsizetype pieceLength = kPrintPieceLength);

}  // namespace wendmark
