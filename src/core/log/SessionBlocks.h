// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/log/LogText.h"

namespace wendmark {

class MessageCatalogue;

// A label in the bytes a given log would hold it in; one the log's encoding
// cannot hold is made so that it begins none of its lines.
QByteArray LogLabelBytes(const LogText& text, const QString& label);

// The catalogue's log labels in the bytes a given log holds them in.
struct LogLabels {
    LogLabels(const MessageCatalogue& messages, const LogText& text);
    QByteArray logIn;
    QByteArray logOff;
    QByteArray title;
    QByteArray comment;
    QByteArray interrupted;
    QByteArray duration;
    QByteArray bandCharge;
    QByteArray hourlyCharge;
    QByteArray total;
    QByteArray data;
    QByteArray on;
};

// One session of the log, as line numbers: its title line (when it has
// one), its log-in line and the lines up to the blank line that ends it.
// Sessions are known by their place in the log only.
struct SessionBlock {
    qsizetype first = 0;  // the title line, else the log-in line
    qsizetype logIn = 0;
    qsizetype end = 0;         // one past the block's last line
    qsizetype blankLine = -1;  // the blank line that ends the block
    qsizetype logOff = -1;
    qsizetype comment = -1;
    bool hasTitle() const { return first != logIn; }
    bool interrupted = false;
    // The log still ends with this session's log-in line: it is on line.
    bool open = false;
};

// Every session of the log, in file order. A block ends at its first blank
// line, or where the next session's title or log-in line begins, so lines
// that are not part of any session are never counted into one and no edit
// of one block can reach another. Each is handed over as it is found.
void ForEachSessionBlock(const LogText& text, const LogLabels& labels,
                         const std::function<void(const SessionBlock&)>& visit);
// The same blocks, all of them.
std::vector<SessionBlock> FindSessionBlocks(const LogText& text, const LogLabels& labels);

// A session as the history showed it: its place in the log and the bytes
// of its lines. An edit goes ahead only while the log still holds these bytes at
// this place.
struct ShownSession {
    qsizetype index = -1;
    QByteArray bytes;
    bool operator==(const ShownSession&) const = default;
};

// What the history panel shows and how its edits change the log text.
class SessionHistoryText {
  public:
    SessionHistoryText(const MessageCatalogue& messages, LogText text);

    const LogText& text() const { return text_; }
    qsizetype SessionCount() const { return qsizetype(places_.size()); }
    // The session's block; nothing when there is no such session.
    std::optional<SessionBlock> Block(qsizetype session) const;

    // One entry per session: its start, and its end or that it never ended;
    // message 158 alone when the log holds no session.
    QStringList SessionList() const;
    // One entry per session: its title, message 161 where it has none.
    QStringList TitleList() const;

    // The same lists an entry at a time, for a list that asks only for the
    // rows it shows.
    enum class ListKind { Sessions, Titles };
    qsizetype EntryCount() const { return std::max<qsizetype>(1, SessionCount()); }
    QString Entry(ListKind kind, qsizetype row) const;
    // The row whose entry is the longest, by the bytes of its lines: what a
    // list measures to know its width, without making every entry.
    qsizetype LongestEntry(ListKind kind) const;

    struct Details {
        QString title;    // message 161 when the session has none
        QString text;     // the session's lines, the comment under its heading
        QString comment;  // empty when none
        bool open = false;
    };
    std::optional<Details> SessionDetails(qsizetype session) const;
    // The session at that place, as an edit names it; no bytes when there
    // is none.
    ShownSession Shown(qsizetype session) const;

    // The log's new bytes; nothing when the edit leaves the log as it was
    // or is not allowed (a comment on, or the deletion of, the session still
    // on line).
    std::optional<QByteArray> WithTitle(qsizetype session, const QString& title) const;
    std::optional<QByteArray> WithComment(qsizetype session, const QString& comment) const;
    std::optional<QByteArray> WithoutSession(qsizetype session) const;

  private:
    // A block as the list keeps it, a million of them in 24 MB: its lines
    // counted from its log-in line (0 for none), which is all a block of
    // fewer than 4G lines needs; a longer one, which only a file of more
    // than 8 GiB can hold, is kept whole beside.
    struct BlockPlace {
        qsizetype logIn = 0;  // for a long block: its place among those beside
        quint32 end = 0;
        quint32 logOff = 0;
        quint32 comment = 0;
        bool hasTitle : 1 = false;
        bool hasBlankLine : 1 = false;
        bool interrupted : 1 = false;
        bool open : 1 = false;
        bool kept : 1 = false;
    };
    static_assert(sizeof(BlockPlace) == 24);
    void Keep(const SessionBlock& block);

    QString TextAfterLabel(qsizetype line, const QByteArray& label) const;
    QStringList List(ListKind kind) const;
    QString LabelledText(qsizetype line) const;
    QByteArray Splice(qsizetype from, qsizetype to, const QString& lines) const;

    const MessageCatalogue& messages_;
    LogText text_;
    LogLabels labels_;
    std::vector<BlockPlace> places_;
    std::vector<SessionBlock> longBlocks_;
};

// The text of a title or comment line: what follows its first " = ".
QString LabelledLineText(const LogText& text, qsizetype line);

// A title or comment is one line of the log: line breaks become blanks.
QString AsOneLine(const QString& text);

}  // namespace wendmark
