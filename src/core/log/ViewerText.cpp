// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/ViewerText.h"

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/SessionBlocks.h"

namespace wendmark {

ViewerText::ViewerText(LogText log, const MessageCatalogue& messages) : log_(std::move(log)) {
    if (log_.bytes().size() > kViewerSizeLimit) {
        before_ = {messages[kMsgLongLog], QString()};
    }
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
    if (line < before_.size()) {
        return before_.at(line);
    }
    line -= before_.size();
    if (line < log_.LineCount()) {
        return log_.Line(line);
    }
    line -= log_.LineCount();
    return line < after_.size() ? after_.at(line) : QString();
}

qsizetype ViewerText::LongestLine() const {
    qsizetype longest = 0;
    for (const QString& line : before_ + after_) {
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
    const qsizetype withLineEnds = before_.size() + log_.LineCount();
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
