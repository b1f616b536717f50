// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/SessionBlocks.h"

#include <limits>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/platform/Cp1252.h"

namespace wendmark {
namespace {

// Splits a dial-up log into session blocks by its labels, and answers for each session its list
// entry, its details and the log's bytes after an edit. ForEachSessionBlock finds the blocks in
// one pass; SessionHistoryText packs them through Keep and unpacks them through Block, on which
// its other session queries rest. Edits go through Splice, which returns the bytes of a whole new
// log and leaves the loaded text and its blocks as they were. To see an edit, a caller has to
// build a new SessionHistoryText from the result.
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// The label is put in the log's own encoding so that lines can be compared as bytes, without
// decoding them.
QByteArray LogLabelBytes(const LogText& text, const QString& label) {
    QByteArray bytes;
    if (!text.Encode(label, &bytes)) {
        // A label that the log's encoding cannot hold cannot stand in the log either. The leading
        // zero byte keeps it from matching ordinary text. Leaving it empty would do the opposite,
        // as every line begins with an empty label.
        bytes = QByteArrayLiteral("\0") + label.toUtf8();
    }
    return bytes;
}

LogLabels::LogLabels(const MessageCatalogue& m, const LogText& text)
    : logIn(LogLabelBytes(text, m[kMsgLoggedIn])),
      logOff(LogLabelBytes(text, m[kMsgLoggedOff])),
      title(LogLabelBytes(text, m[kMsgTitleLabel])),
      comment(LogLabelBytes(text, m[kMsgCommentLabel])),
      interrupted(LogLabelBytes(text, m[kMsgInterrupted])),
      duration(LogLabelBytes(text, m[kMsgDuration])),
      bandCharge(LogLabelBytes(text, m[kMsgBandCharge])),
      hourlyCharge(LogLabelBytes(text, m[kMsgHourlyCharge])),
      total(LogLabelBytes(text, m[kMsgTotal])),
      data(LogLabelBytes(text, m[kMsgDataLabel])),
      on(LogLabelBytes(text, m[kMsgOn])) {}

QString AsOneLine(const QString& text) {
    QString line = text;
    // The pair goes first, so that "a\r\nb" gives one blank and not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// Visits the blocks in log order, with line numbers where `end` is one past the last line. For the
// lines title, log-in, log-off, blank, title, log-in, the first block has first 0, logIn 1, logOff
// 2, blankLine 3 and end 4, and the second has first 4 and logIn 5. Lines between a blank line and
// the next title or log-in belong to no block.
void ForEachSessionBlock(const LogText& text, const LogLabels& labels,
                         const std::function<void(const SessionBlock&)>& visit) {
    const qsizetype lines = text.LineCount();
    auto isLogIn = [&](qsizetype line) {
        // An empty label would make every line a log-in line.
        return !labels.logIn.isEmpty() && text.LineStartsWith(line, labels.logIn);
    };
    auto isTitle = [&](qsizetype line) {
        return !labels.title.isEmpty() && text.LineStartsWith(line, labels.title);
    };
    auto nextLogIn = [&](qsizetype from) {
        while (from < lines && !isLogIn(from)) {
            ++from;
        }
        return from;
    };
    qsizetype previousEnd = 0;
    for (qsizetype logIn = nextLogIn(0); logIn < lines;) {
        const qsizetype next = nextLogIn(logIn + 1);
        const bool last = next == lines;
        SessionBlock block;
        block.logIn = logIn;
        block.first = logIn > previousEnd && isTitle(logIn - 1) ? logIn - 1 : logIn;
        qsizetype limit = next;
        // A title right before the next log-in line belongs to that next session. The last block
        // has no next session, so a title at the log's end is not cut off.
        if (limit - 1 > logIn && !last && isTitle(limit - 1)) {
            --limit;
        }
        block.end = limit;
        for (qsizetype line = logIn + 1; line < limit; ++line) {
            // The first blank line closes the block and is part of it, so `end` - 1 is the blank
            // line whenever there is one. Keep and Block rely on this.
            if (text.IsEmptyLine(line)) {
                block.blankLine = line;
                block.end = line + 1;
                break;
            }
            // Only the first log-off line and the first comment line count. The interrupted label
            // has to be the whole line, not just its beginning.
            if (block.logOff < 0 && text.LineStartsWith(line, labels.logOff)) {
                block.logOff = line;
            } else if (block.comment < 0 && text.LineStartsWith(line, labels.comment)) {
                block.comment = line;
            } else if (text.LineBytes(line) == QByteArrayView(labels.interrupted)) {
                block.interrupted = true;
            }
        }
        // On line: nothing but blanks, titles and comments after the log-in
        // line, the same test that a session end makes.
        if (last) {
            block.open = true;
            // This runs to the end of the log, not of the block: text after the blank line also
            // shows that the session is over. A log-in line with nothing after it is open.
            for (qsizetype line = logIn + 1; line < lines && block.open; ++line) {
                block.open = text.IsEmptyLine(line) || isTitle(line) ||
                             text.LineStartsWith(line, labels.comment);
            }
        }
        visit(block);
        previousEnd = block.end;
        logIn = next;
    }
}

std::vector<SessionBlock> FindSessionBlocks(const LogText& text, const LogLabels& labels) {
    std::vector<SessionBlock> blocks;
    ForEachSessionBlock(text, labels,
                        [&blocks](const SessionBlock& block) { blocks.push_back(block); });
    return blocks;
}

// The labels are made from text_, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so text_ has to be declared before labels_.
SessionHistoryText::SessionHistoryText(const MessageCatalogue& messages, LogText text)
    : messages_(messages), text_(std::move(text)), labels_(messages, text_) {
    // A session takes a few lines at least: room for more than a log holds
    // is never written and costs no memory, while a grown list would be
    // copied whole.
    places_.reserve(size_t(text_.LineCount() / 4));
    ForEachSessionBlock(text_, labels_, [this](const SessionBlock& block) { Keep(block); });
}

// Stores line numbers as 32-bit distances from the log-in line to keep the list small. With logIn
// 100, logOff 103, no comment, blankLine 105 and end 106, it keeps end 6, logOff 3, comment 0 and
// the blank line flag. A title needs only a flag as well, since it is the line before the log-in
// line.
void SessionHistoryText::Keep(const SessionBlock& block) {
    constexpr qsizetype kMost = std::numeric_limits<quint32>::max();
    BlockPlace place;
    place.hasTitle = block.hasTitle();
    place.hasBlankLine = block.blankLine >= 0;
    place.interrupted = block.interrupted;
    place.open = block.open;
    // A block too long for 32-bit distances is kept whole in longBlocks_, and `logIn` then holds
    // its index there instead of a line number. Read a place through Block, which tells the two
    // apart.
    if (block.end - block.logIn > kMost) {
        place.kept = true;
        place.logIn = qsizetype(longBlocks_.size());
        longBlocks_.push_back(block);
    } else {
        place.logIn = block.logIn;
        place.end = quint32(block.end - block.logIn);
        place.logOff = block.logOff < 0 ? 0 : quint32(block.logOff - block.logIn);
        place.comment = block.comment < 0 ? 0 : quint32(block.comment - block.logIn);
    }
    places_.push_back(place);
}

// The inverse of Keep. A number outside the list gives nullopt, which the callers use as their
// range check.
std::optional<SessionBlock> SessionHistoryText::Block(qsizetype session) const {
    if (session < 0 || session >= SessionCount()) {
        return std::nullopt;
    }
    const BlockPlace& place = places_[size_t(session)];
    if (place.kept) {
        return longBlocks_[size_t(place.logIn)];
    }
    // Lines after the log-in line only: 0 stands for none.
    auto line = [&place](quint32 after) { return after == 0 ? -1 : place.logIn + after; };
    SessionBlock block;
    block.logIn = place.logIn;
    block.first = place.hasTitle ? place.logIn - 1 : place.logIn;
    block.end = place.logIn + place.end;
    block.blankLine = place.hasBlankLine ? block.end - 1 : -1;
    block.logOff = line(place.logOff);
    block.comment = line(place.comment);
    block.interrupted = place.interrupted;
    block.open = place.open;
    return block;
}

ShownSession SessionHistoryText::Shown(qsizetype session) const {
    const std::optional<SessionBlock> block = Block(session);
    if (!block) {
        return {session, {}};
    }
    // The bytes are cut out as they stand in the log, title line and line ends included, without
    // decoding.
    const qsizetype begin = text_.LineBegin(block->first);
    const qsizetype end = text_.NextLineBegin(block->end - 1);
    return {session, text_.bytes().mid(begin, end - begin)};
}

// The line must begin with the label, since sliced() needs a size within the line. The label is
// cut off before decoding because its size counts bytes, not characters.
QString SessionHistoryText::TextAfterLabel(qsizetype line, const QByteArray& label) const {
    return text_.Decode(text_.LineBytes(line).sliced(label.size()));
}

// The text of a title or comment line: what follows its first " = ".
QString SessionHistoryText::LabelledText(qsizetype line) const {
    return LabelledLineText(text_, line);
}

QString LabelledLineText(const LogText& text, qsizetype line) {
    const QString whole = text.Line(line);
    // Only the first separator splits the line, so "Title = a = b" gives "a = b". A line without
    // one gives an empty text.
    const qsizetype equals = whole.indexOf(kLabelEquals);
    return equals < 0 ? QString() : whole.mid(equals + kLabelEquals.size());
}

QString SessionHistoryText::Entry(ListKind kind, qsizetype row) const {
    const std::optional<SessionBlock> block = Block(row);
    if (!block) {
        // A log without sessions still fills row 0 with a message; other rows out of range are
        // empty.
        return row == 0 && places_.empty() ? messages_[kMsgNoSessions] : QString();
    }
    if (kind == ListKind::Titles) {
        return block->hasTitle() ? text_.Line(block->first).mid(labels_.title.size() + 3)
                                 : messages_[kMsgNoTitle];
    }
    const QString start = TextAfterLabel(block->logIn, labels_.logIn);
    // An interrupted session counts as not ended even where a log-off line was found.
    if (block->logOff < 0 || block->interrupted) {
        return start + messages_[kMsgNotEnded];
    }
    return start + messages_[kMsgTo] + TextAfterLabel(block->logOff, labels_.logOff);
}

// Compares the byte sizes of the raw lines, which spares decoding every entry; the result is an
// estimate of the longest text. The first of equal rows wins, and an empty log gives 0.
qsizetype SessionHistoryText::LongestEntry(ListKind kind) const {
    qsizetype longest = 0;
    qsizetype longestBytes = -1;
    for (qsizetype row = 0; row < SessionCount(); ++row) {
        const SessionBlock block = *Block(row);
        qsizetype bytes = 0;
        if (kind == ListKind::Titles) {
            bytes = block.hasTitle() ? text_.LineBytes(block.first).size() : 0;
        } else {
            bytes = text_.LineBytes(block.logIn).size() +
                    (block.logOff < 0 ? 0 : text_.LineBytes(block.logOff).size());
        }
        if (bytes > longestBytes) {
            longestBytes = bytes;
            longest = row;
        }
    }
    return longest;
}

QStringList SessionHistoryText::List(ListKind kind) const {
    QStringList entries;
    entries.reserve(EntryCount());
    for (qsizetype row = 0; row < EntryCount(); ++row) {
        entries.append(Entry(kind, row));
    }
    return entries;
}

QStringList SessionHistoryText::SessionList() const {
    return List(ListKind::Sessions);
}

QStringList SessionHistoryText::TitleList() const {
    return List(ListKind::Titles);
}

std::optional<SessionHistoryText::Details> SessionHistoryText::SessionDetails(
    qsizetype session) const {
    const std::optional<SessionBlock> block = Block(session);
    if (!block) {
        return std::nullopt;
    }
    Details details;
    details.title = messages_[kMsgNoTitle];
    if (block->hasTitle()) {
        details.title = LabelledText(block->first);
    }
    // The loop starts at the log-in line, so the title appears only in details.title. The comment
    // line is replaced by a heading and its text, while the other lines are shown as they are.
    for (qsizetype line = block->logIn; line < block->end; ++line) {
        if (line == block->comment) {
            details.comment = LabelledText(line);
            details.text += messages_[kMsgCommentHeading] + QLatin1Char('\n') + details.comment +
                            QLatin1Char('\n');
        } else {
            details.text += text_.Line(line) + QLatin1Char('\n');
        }
    }
    details.open = block->open;
    if (details.open) {
        details.text += messages_[kMsgStillOnLine] + QLatin1Char('\n');
    }
    return details;
}

// Replaces the bytes from `from` up to, not including, `to`. Equal offsets insert and empty
// `lines` delete. Both offsets must be line starts or the end of the log, with `from` not after
// `to`.
QByteArray SessionHistoryText::Splice(qsizetype from, qsizetype to, const QString& lines) const {
    const QByteArray& bytes = text_.bytes();
    // A last line without its line end must not run into the new line.
    const QString insert =
        (from == bytes.size() && !bytes.isEmpty() && !text_.EndsWithLineEnd() ? kCrLf : QString()) +
        lines;
    QByteArray encoded;
    // Only the inserted text is encoded; the bytes around it are copied untouched, so lines in
    // another encoding survive the edit.
    if (text_.Encode(insert, &encoded)) {
        QByteArray result;
        result.reserve(bytes.size() - (to - from) + encoded.size());
        result.append(bytes.constData(), from);
        result.append(encoded);
        result.append(bytes.constData() + to, bytes.size() - to);
        return result;
    }
    // Characters that Windows ANSI lacks: the whole log becomes UTF-8.
    return (DecodeText(QByteArrayView(bytes).first(from)) + insert +
            DecodeText(QByteArrayView(bytes).sliced(to)))
        .toUtf8();
}

// An empty title is refused, but an open session can be given one.
std::optional<QByteArray> SessionHistoryText::WithTitle(qsizetype session,
                                                        const QString& title) const {
    const std::optional<SessionBlock> block = Block(session);
    if (!block || title.isEmpty()) {
        return std::nullopt;
    }
    // Line breaks become blanks first, as a title of several lines would put stray lines into the
    // log.
    const QString line = messages_[kMsgTitleLabel] + kLabelEquals + AsOneLine(title) + kCrLf;
    const qsizetype at = text_.LineBegin(block->first);
    // An existing title line is replaced together with its line end. Without one the range is
    // empty and the new line goes right before the log-in line.
    return Splice(at, block->hasTitle() ? text_.NextLineBegin(block->first) : at, line);
}

// An open session is refused. An empty comment is accepted and leaves a comment line with no text.
std::optional<QByteArray> SessionHistoryText::WithComment(qsizetype session,
                                                          const QString& comment) const {
    const std::optional<SessionBlock> block = Block(session);
    if (!block || block->open) {
        return std::nullopt;
    }
    const QString line = messages_[kMsgCommentLabel] + kLabelEquals + AsOneLine(comment) + kCrLf;
    if (block->comment >= 0) {
        return Splice(text_.LineBegin(block->comment), text_.NextLineBegin(block->comment), line);
    }
    // The comment has to come before the blank line, because the search for a block's lines stops
    // there and would miss it afterwards. Without a blank line it goes to the block's end, which
    // can be the end of the log, where Splice supplies a missing line end.
    const qsizetype at =
        block->blankLine >= 0 ? text_.LineBegin(block->blankLine) : text_.LineBegin(block->end);
    return Splice(at, at, line);
}

std::optional<QByteArray> SessionHistoryText::WithoutSession(qsizetype session) const {
    const std::optional<SessionBlock> block = Block(session);
    if (!block || block->open) {
        return std::nullopt;
    }
    // Takes the title line and the closing blank line along with the session. Lines after the
    // block that belong to no session stay in the log.
    return Splice(text_.LineBegin(block->first), text_.LineBegin(block->end), QString());
}

}  // namespace wendmark
