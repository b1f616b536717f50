// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/SessionHistory.h"

#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/platform/Cp1252.h"

namespace wendmark {

SessionHistory::SessionHistory(Program& program) : program_(program), log_(program) {}

SessionHistoryText SessionHistory::Read(FileError* failure) {
    LogText text;
    FileError error;
    if (!LogText::Load(log_.Path(), &text, &error)) {
        log_.ReportFailure(error);
        if (failure) {
            *failure = error;
        }
        return SessionHistoryText(program_.messages, LogText());
    }
    return SessionHistoryText(program_.messages, std::move(text));
}

LogOutcome SessionHistory::Replace(const std::optional<QByteArray>& bytes) {
    // Nothing to change is no failure: the log stays as it was.
    return bytes ? log_.ReplaceLogBytes(*bytes) : LogOutcome::Done;
}

std::optional<SessionHistoryText> SessionHistory::ReadForChange(LogOutcome* refused) {
    SessionHistoryText text = Read();
    // A file that is no text is never rewritten as one.
    if (!text.text().bytes().isEmpty() && !LooksLikeText(text.text().bytes())) {
        *refused = log_.ReportFailure(FileError{log_.Path(), kMsgFileNotText, {}});
        return std::nullopt;
    }
    return text;
}

// Each change reads the log and replaces it in one turn, so that a session
// end written by another process in between is not lost.
LogOutcome SessionHistory::SaveTitle(qsizetype session, const QString& title) {
    const std::unique_ptr<FolderLock> turn = log_.LockForUpdate();
    LogOutcome refused = LogOutcome::Done;
    const std::optional<SessionHistoryText> text = ReadForChange(&refused);
    return text ? Replace(text->WithTitle(session, title)) : refused;
}

LogOutcome SessionHistory::SaveComment(qsizetype session, const QString& comment) {
    const std::unique_ptr<FolderLock> turn = log_.LockForUpdate();
    LogOutcome refused = LogOutcome::Done;
    const std::optional<SessionHistoryText> text = ReadForChange(&refused);
    return text ? Replace(text->WithComment(session, comment)) : refused;
}

LogOutcome SessionHistory::DeleteSession(qsizetype session, QString* backupPath) {
    const std::unique_ptr<FolderLock> turn = log_.LockForUpdate();
    LogOutcome refused = LogOutcome::Done;
    const std::optional<SessionHistoryText> text = ReadForChange(&refused);
    if (!text) {
        return refused;
    }
    const std::optional<QByteArray> without = text->WithoutSession(session);
    if (!without) {
        return LogOutcome::Done;
    }
    const LogOutcome backedUp = log_.MakeBackup(backupPath);
    return backedUp == LogOutcome::Done ? log_.ReplaceLogBytes(*without) : backedUp;
}

}  // namespace wendmark
