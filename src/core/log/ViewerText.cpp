// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/ViewerText.h"

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/SessionLog.h"
#include "core/platform/Cp1252.h"
#include "core/platform/MappedFile.h"

namespace wendmark {
namespace {

// A piece of the text found at a time: a few milliseconds' work, so that a
// window that finds the rest between its events stays quick to answer.
constexpr qsizetype kPieceBytes = qsizetype(4) << 20;

}  // namespace

// A long log once had to be cut short and was marked so; the viewer now
// shows a log of any size whole and quickly, so nothing stands above it.
ViewerText::ViewerText(QByteArray bytes, const MessageCatalogue& messages)
    : bytes_(std::move(bytes)), lines_(bytes_) {
    LookForSessions(messages);
}

ViewerText::ViewerText(std::shared_ptr<const MappedFile> file, const MessageCatalogue& messages)
    : file_(std::move(file)), lines_(file_ ? file_->bytes() : QByteArrayView()) {
    LookForSessions(messages);
}

void ViewerText::LookForSessions(const MessageCatalogue& messages) {
    // Each line is read in its own encoding, so the label is looked for in
    // both; a log of sessions has one within its first lines.
    const QString logIn = messages[kMsgLoggedIn];
    const QByteArray utf8 = logIn.toUtf8();
    const QByteArray ansi = FitsWindows1252(logIn) ? EncodeWindows1252(logIn) : utf8;
    for (qsizetype line = 0;; ++line) {
        const QByteArrayView bytes = lines_.Line(line);
        if (line >= lines_.KnownLineCount()) {
            break;
        }
        if ((bytes.startsWith(utf8) || bytes.startsWith(ansi)) &&
            DecodeLine(bytes).startsWith(logIn)) {
            FindMore();
            return;
        }
    }
    after_ = {QString(), QString(), messages[kMsgNoSessions]};
}

qsizetype ViewerText::KnownLineCount() const {
    return lines_.KnownLineCount() + (lines_.Whole() ? after_.size() : 0);
}

qsizetype ViewerText::LongestKnownLine() const {
    qsizetype longest = lines_.LongestKnownLine();
    for (const QString& line : after_) {
        longest = std::max(longest, line.size());
    }
    return longest;
}

void ViewerText::FindMore() const {
    lines_.FindMore(kPieceBytes);
}

qsizetype ViewerText::LineCount() const {
    FindAll();
    return KnownLineCount();
}

qsizetype ViewerText::LongestLine() const {
    FindAll();
    return LongestKnownLine();
}

QString ViewerText::Line(qsizetype line) const {
    const QByteArrayView bytes = lines_.Line(line);
    if (line < lines_.KnownLineCount()) {
        return DecodeLine(bytes);
    }
    line -= lines_.KnownLineCount();
    return line < after_.size() ? after_.at(line) : QString();
}

QString ViewerText::WholeText() const {
    const qsizetype lines = LineCount();
    QString text;
    text.reserve((file_ ? file_->bytes().size() : bytes_.size()) + 256);
    const QString crLf = QStringLiteral("\r\n");
    const qsizetype withLineEnds = lines_.KnownLineCount();
    for (qsizetype line = 0; line < lines; ++line) {
        text += Line(line);
        if (line < withLineEnds || line + 1 < lines) {
            text += crLf;
        }
    }
    return text;
}

bool ViewerText::CutShort() const {
    return file_ && file_->CutShort();
}

ViewerText ReadViewerTextOrTell(SessionLog& log, const QString& path,
                                const MessageCatalogue& messages) {
    FileError error;
    std::shared_ptr<const MappedFile> file = MappedFile::Open(path, &error);
    if (!file) {
        // The box is the whole of the answer; the viewer shows an empty log.
        static_cast<void>(log.ReportFailure(error));
    }
    return ViewerText(std::move(file), messages);
}

QStringList PrintPieces(const QString& text, qsizetype pieceLength) {
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += pieceLength) {
        pieces.append(text.mid(at, pieceLength));
    }
    return pieces;
}

}  // namespace wendmark
