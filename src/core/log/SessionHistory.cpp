// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/SessionHistory.h"

#include "core/common/Messages.h"
#include "core/platform/Cp1252.h"

namespace wendmark {

namespace {

// The session as the mended log holds it: zeros that a power cut left at the
// log's end were read into its last session, and the mend has cut them.
ShownSession WithoutZeroTail(ShownSession session) {
    while (session.bytes.endsWith('\0')) {
        session.bytes.chop(1);
    }
    return session;
}

}  // namespace

SessionHistory::SessionHistory(const LogContext& context)
    : messages_(context.messages), boxes_(context.boxes), log_(context) {}

SessionHistoryText SessionHistory::Read(FileError* failure) {
    LogText text;
    FileError error;
    if (!LogText::Load(log_.Path(), &text, &error)) {
        // The box has told it; the list shows the failure, not an empty log.
        static_cast<void>(log_.ReportFailure(error));
        if (failure) {
            *failure = error;
        }
        return SessionHistoryText(messages_, LogText());
    }
    return SessionHistoryText(messages_, std::move(text));
}

void SessionHistory::TellCutShort() {
    // Always told: the answer is the box, whatever it returns.
    static_cast<void>(ToldCutShort(log_, log_.Path(), true));
}

std::optional<SessionHistoryText> SessionHistory::ReadForChange(FileStamp* stamp,
                                                                LogOutcome* refused) {
    // The stamp on both sides of the read ties the text to the file; a file
    // that never holds still is caught by the check before the rename.
    constexpr int kMostReads = 5;
    for (int read = 1;; ++read) {
        *stamp = StampOf(log_.Path());
        FileError failure;
        SessionHistoryText text = Read(&failure);
        if (StampOf(log_.Path()) != *stamp && read < kMostReads) {
            continue;
        }
        // Read has told why; an unreadable log is no log without sessions.
        if (failure.failed()) {
            *refused = LogOutcome::FileFailure;
            return std::nullopt;
        }
        // A file that is no text is never rewritten as one.
        if (!text.text().bytes().isEmpty() && !LooksLikeText(text.text().bytes())) {
            *refused = log_.ReportFailure(FileError{log_.Path(), kMsgFileNotText, {}});
            return std::nullopt;
        }
        return text;
    }
}

void SessionHistory::Tell(int message) const {
    boxes_.Show(messages_[message], messages_[kMsgProgramName], MessageIcon::Exclamation,
                MessageButtons::Ok);
}

// Each change reads the log and replaces it in one turn of the log, so that
// a session end written by another process in between is not lost; a
// program that changes the log without taking the turn makes the change
// start again from its text.
LogOutcome SessionHistory::Change(const ShownSession& session, const Edit& edit, bool backUp,
                                  QString* backupPath) {
    const std::shared_ptr<FolderLock> turn = log_.LockForUpdate();
    if (!turn->held()) {
        return log_.ReportBusy();
    }
    // A log that a power cut left with zeros at its end is mended first, as
    // a session start or end would mend it, so that it can be edited at all.
    if (const LogOutcome mended = log_.MendZeroTail(); mended != LogOutcome::Done) {
        return mended;
    }
    constexpr int kMostReadings = 5;
    for (int reading = 1;; ++reading) {
        FileStamp stamp;
        LogOutcome refused = LogOutcome::Done;
        const std::optional<SessionHistoryText> text = ReadForChange(&stamp, &refused);
        if (!text) {
            return refused;
        }
        if (text->Shown(session.index) != WithoutZeroTail(session)) {
            Tell(kMsgSessionChanged);
            return LogOutcome::SessionChanged;
        }
        // Unchanged, yet no block of the log: the edit named none at all.
        if (session.index < 0 || session.index >= text->SessionCount()) {
            Tell(kMsgSessionNotFound);
            return LogOutcome::NoSuchSession;
        }
        const std::optional<QByteArray> bytes = edit(*text);
        if (!bytes) {
            return LogOutcome::Done;  // nothing to change is no failure
        }
        if (backUp) {
            const LogOutcome backedUp = log_.MakeBackup(backupPath);
            if (backedUp != LogOutcome::Done) {
                return backedUp;
            }
        }
        const LogOutcome replaced = log_.ReplaceLogBytes(*bytes, &stamp);
        if (replaced != LogOutcome::FileFailure ||
            log_.LastError().message != kMsgFileChangedMeanwhile) {
            return replaced;
        }
        if (reading == kMostReadings) {
            return log_.ReportFailure(log_.LastError());
        }
    }
}

LogOutcome SessionHistory::SaveTitle(const ShownSession& session, const QString& title) {
    return Change(
        session,
        [&](const SessionHistoryText& text) { return text.WithTitle(session.index, title); }, false,
        nullptr);
}

LogOutcome SessionHistory::SaveComment(const ShownSession& session, const QString& comment) {
    return Change(
        session,
        [&](const SessionHistoryText& text) { return text.WithComment(session.index, comment); },
        false, nullptr);
}

LogOutcome SessionHistory::DeleteSession(const ShownSession& session, QString* backupPath) {
    return Change(
        session, [&](const SessionHistoryText& text) { return text.WithoutSession(session.index); },
        true, backupPath);
}

}  // namespace wendmark
