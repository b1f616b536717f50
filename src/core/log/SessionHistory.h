// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include "core/log/SessionBlocks.h"
#include "core/log/SessionLog.h"

namespace wendmark {

struct Program;

// The history's work on the log file: every view reads the log afresh, and
// every change replaces it whole through the session log's durable rewrite,
// so the log is always either the old text or the new one. Failures are
// told in a box naming the file and leave the log as it was.
class SessionHistory {
  public:
    explicit SessionHistory(Program& program);

    // The log as it is now; an unreadable log is told, reads as empty and,
    // given `failure`, leaves the reason there.
    SessionHistoryText Read(FileError* failure = nullptr);

    LogOutcome SaveTitle(qsizetype session, const QString& title);
    LogOutcome SaveComment(qsizetype session, const QString& comment);
    // Backs the log up first, next to it, then takes the session out.
    LogOutcome DeleteSession(qsizetype session, QString* backupPath = nullptr);

    const SessionLog& log() const { return log_; }

  private:
    LogOutcome Replace(const std::optional<QByteArray>& bytes);
    std::optional<SessionHistoryText> ReadForChange(LogOutcome* refused);

    Program& program_;
    SessionLog log_;
};

}  // namespace wendmark
