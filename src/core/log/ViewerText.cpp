// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/ViewerText.h"

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/SessionBlocks.h"

namespace wendmark {

// A long log once had to be cut short and was marked so; the viewer now
// shows a log of any size whole and quickly, so nothing stands above it.
ViewerText::ViewerText(LogText log, const MessageCatalogue& messages) : log_(std::move(log)) {
    const LogLabels labels(messages, log_);
    bool anySession = false;
    for (qsizetype line = 0; line < log_.LineCount() && !anySession; ++line) {
        anySession = log_.LineStartsWith(line, labels.logIn);
    }
    if (!anySession) {
        after_ = {QString(), QString(), messages[kMsgNoSessions]};
    }
}

QString ViewerText::Line(qsizetype line) const {
    if (line < log_.LineCount()) {
        return log_.Line(line);
    }
    line -= log_.LineCount();
    return line < after_.size() ? after_.at(line) : QString();
}

qsizetype ViewerText::LongestLine() const {
    qsizetype longest = 0;
    for (const QString& line : after_) {
        longest = std::max(longest, line.size());
    }
    for (qsizetype line = 0; line < log_.LineCount(); ++line) {
        longest = std::max(longest, log_.LineBytes(line).size());
    }
    return longest;
}

QString ViewerText::WholeText() const {
    QString text;
    text.reserve(log_.bytes().size() + 256);
    const QString crLf = QStringLiteral("\r\n");
    const qsizetype withLineEnds = log_.LineCount();
    for (qsizetype line = 0; line < LineCount(); ++line) {
        text += Line(line);
        if (line < withLineEnds || line + 1 < LineCount()) {
            text += crLf;
        }
    }
    return text;
}

QStringList PrintPieces(const QString& text, qsizetype pieceLength) {
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += pieceLength) {
        pieces.append(text.mid(at, pieceLength));
    }
    return pieces;
}

}  // namespace wendmark
