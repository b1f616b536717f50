// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "core/log/SessionBlocks.h"
#include "core/log/SessionLog.h"

namespace wendmark {

// The history's work on the log file: every view reads the log afresh, and
// every change replaces it whole through the session log's durable rewrite,
// so the log is always either the old text or the new one. Failures are
// told in a box naming the file and leave the log as it was.
//
// An edit names the session as the panel showed it (its place and its
// bytes). Another window or process may have changed the log since: then
// the edit changes nothing, says so, and returns SessionChanged, and the
// panel reads the list again. An edit that names no session of the log
// (none shown) changes nothing, says so and returns NoSuchSession.
class SessionHistory {
  public:
    explicit SessionHistory(const LogContext& context);

    // The log as it is now; an unreadable log is told, reads as empty and,
    // given `failure`, leaves the reason there.
    SessionHistoryText Read(FileError* failure = nullptr);

    [[nodiscard]] LogOutcome SaveTitle(const ShownSession& session, const QString& title);
    [[nodiscard]] LogOutcome SaveComment(const ShownSession& session, const QString& comment);
    // Backs the log up first, next to it, then takes the session out.
    [[nodiscard]] LogOutcome DeleteSession(const ShownSession& session,
                                           QString* backupPath = nullptr);

    // Says in a box that another program cut the log short in place since
    // a text of it was read.
    void TellCutShort();

    const SessionLog& log() const { return log_; }

  private:
    using Edit = std::function<std::optional<QByteArray>(const SessionHistoryText&)>;
    [[nodiscard]] LogOutcome Change(const ShownSession& session, const Edit& edit, bool backUp,
                                    QString* backupPath);
    std::optional<SessionHistoryText> ReadForChange(FileStamp* stamp, LogOutcome* refused);
    // Tells why an edit changed nothing.
    void Tell(int message) const;

    const MessageCatalogue& messages_;
    MessageBoxes& boxes_;
    SessionLog log_;
};

}  // namespace wendmark
