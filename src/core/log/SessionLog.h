// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/common/DataVolume.h"
#include "core/log/LogContext.h"
#include "core/log/LogFormat.h"
#include "core/log/LogTail.h"
#include "core/log/LogText.h"
#include "core/platform/FolderLock.h"
#include "core/platform/TextFile.h"

namespace wendmark {

class LocaleFormats;
struct SessionTimes;

// What became of a log operation. Anything but Done has already been told
// to the user in a message box; the run then ends (with a failing status in
// the quiet modes).
enum class LogOutcome {
    Done,
    MissingLog,      // no log file at a session end
    NoOpenSession,   // a session end without a session start
    FileFailure,     // the log could not be read or written; it is unchanged
    SessionChanged,  // the session to edit is no longer the one shown; nothing changed
    NoSuchSession,   // the edit names no session of the log; nothing changed
};

// The session log: one block of lines per dial-up session, in the
// catalogue's words, Windows ANSI with CR LF. Appends cost the same however
// long the log is; every other change replaces the whole file at once, so
// the log is always either the old text or the new one.
class SessionLog {
  public:
    // Changes the lines of the whole log in place.
    using LineFilter = std::function<void(QStringList& lines)>;

    // `afterCreate` runs when a new log has been written (the window
    // settings are stored then).
    explicit SessionLog(const LogContext& context, std::function<void()> afterCreate = {});
    // The log at `path` (as a setting names it) in place of the configured
    // one, in the program's words and boxes.
    static SessionLog At(const LogContext& context, const QString& path);

    // The configured log path (a bare name is one of the program folder),
    // resolved to the existing file whose name matches without regard to case.
    QString Path() const;
    bool LogExists() const;

    // Held around a read of the log and the writes that depend on it, so
    // that the processes writing the log take their turns. Every change of
    // this object takes the turn itself unless it is held already; a turn
    // not had in time (see kLogTurnWaitMs) fails the change with a message.
    [[nodiscard]] std::shared_ptr<FolderLock> LockForUpdate();

    // Writes the header of a new log, or of one that exists but is empty;
    // creates its one missing folder.
    [[nodiscard]] LogOutcome CreateLog();

    // Creates the log if it is missing or empty; else closes a session that
    // was never ended (or whose end was torn off) with the "interrupted" line,
    // and a finished block that lacks its empty line with one. Refuses a
    // file that is not text or a link another user planted.
    [[nodiscard]] LogOutcome PrepareSessionStart();
    // Held back and written together with the log-in line, which it precedes.
    void AppendTitleLine(const QString& title);
    [[nodiscard]] LogOutcome AppendLogInLine(const QString& startTimeText,
                                             const QString& startDateText);

    // Before a session end: finds the open session's log-in line, reads the
    // start back from it and removes a blank line that follows it.
    [[nodiscard]] LogOutcome CheckOpenSession(LogInStart* start);
    // The part of that check that reads the log's last lines: finds the open
    // session's log-in line and reads the start back from it.
    [[nodiscard]] LogOutcome ReadOpenSession(const QStringList& lines, LogInStart* start);
    // The true moment of the open session's start, where the process that
    // wrote its log-in line left it: the line alone does not tell which of
    // the two occurrences of the hour that the change back from daylight
    // saving repeats it was.
    std::optional<QDateTime> KeptStartMoment(const LogInStart& start) const;
    void ForgetStartMoment() const;
    // The data line goes in where the bytes are known, the data charge
    // where they are priced.
    [[nodiscard]] LogOutcome AppendSessionEnd(
        const QDateTime& endMoment, qint32 durationSeconds, double bandAmount,
        const QString& hourlyAmount, const std::optional<DataVolume>& volume,
        const std::optional<double>& dataAmount = std::nullopt);
    // Puts a comment line before the blank line that ends the last block.
    [[nodiscard]] LogOutcome AppendEndComment(const QString& comment);

    // Reads the log, filters its lines and replaces it; a log that another
    // program changed before the replacement is read and filtered again.
    [[nodiscard]] LogOutcome RewriteLog(const LineFilter& filter);
    // Replaces the whole log with new bytes, durably like every rewrite,
    // provided the log is still the file `readAs` describes; a log changed
    // meanwhile fails with kMsgFileChangedMeanwhile, untold, for the caller
    // to read it again.
    [[nodiscard]] LogOutcome ReplaceLogBytes(const QByteArray& bytes,
                                             const FileStamp* readAs = nullptr);
    // A log followed by nothing but zero bytes, as a power cut leaves one,
    // is damaged, not foreign: its bytes are kept in a backup beside it, the
    // zeros are cut off and the user is told once. A file of zeros only is a
    // log that the cut caught before its first line and becomes an empty
    // one. Zeros within the text, or after bytes no text holds, are refused.
    // Run in the log's turn, before the read that a change depends on.
    [[nodiscard]] LogOutcome MendZeroTail();
    // Copies the log to the next free "logbak0N.log" beside it.
    [[nodiscard]] LogOutcome MakeBackup(QString* backupPath = nullptr);
    // Tells the user of a failure with the log, in a box naming the file.
    [[nodiscard]] LogOutcome ReportFailure(const FileError& error) { return Fail(error); }
    // Tells that the log's turn was not had; `unwritten` is what was to be
    // written, so that it is not lost with the write.
    [[nodiscard]] LogOutcome ReportBusy(const QString& unwritten = {});

    // Why the last operation failed.
    const FileError& LastError() const { return lastError_; }

  private:
    // What the end of an existing log needs before a new block: nothing, the
    // empty line that closes a finished block, or the interrupted mark that
    // closes an open or torn one.
    enum class LogEnd { Closed, Finished, Open };

    QString ConfiguredPath() const;
    // Only a log that is a file, reached through links the user may trust,
    // and that holds text, is written to.
    [[nodiscard]] bool MayWrite(FileError* error) const;
    // MayWrite, and the log itself writable: a read-only log is not replaced.
    [[nodiscard]] bool MayReplace(FileError* error) const;
    [[nodiscard]] bool IsText(const QByteArray& bytes, FileError* error) const;
    // The whole log and its stamp as they stood together.
    bool ReadForRewrite(QByteArray* bytes, FileStamp* stamp, FileError* error) const;
    bool IsEmpty() const;
    LogEnd EndOf(const QStringList& lines) const;
    [[nodiscard]] LogOutcome Fail(const FileError& error);
    [[nodiscard]]  // True, after telling it, when the write failed only to make sure that
    [[nodiscard]]  // the file is on the disk: it is in place and taken as written.
    [[nodiscard]] bool
    WrittenButNotDurable(const FileError& error);
    // The turn this object holds, or a new one.
    std::shared_ptr<FolderLock> Turn();
    [[nodiscard]] LogOutcome Append(const QStringList& lines);
    bool ReadLastLines(const std::function<bool(const QStringList&)>& enough, QStringList* lines,
                       FileTail* tail);
    bool StartsWith(const QString& line, int message) const;
    QString StartNoteName() const;
    QString LogInLine(const QString& timeText, const QString& dateText) const;
    bool IsSignificant(const QString& line) const;
    [[nodiscard]] LogOutcome ReadStartFromLogIn(const QString& logInLine, LogInStart* start);
    void ShowCritical(const QString& text) const;

    LogContext context_;
    // Where `At` put the log; the settings' log path otherwise.
    std::optional<QString> path_;
    std::function<void()> afterCreate_;
    // Text that the next append writes first.
    QString pending_;
    FileError lastError_;
    std::weak_ptr<FolderLock> turn_;
};

// How long a writer of the log waits for another one to let go of it.
// Longer than any write of a working disk takes; a writer that holds it
// longer is stopped or on a stalled disk, and writing beside it would have
// its rename put back the log it read before.
inline constexpr int kLogTurnWaitMs = 30000;

// The text of a log file for reading; one that cannot be read is told in
// the log's box and reads as no text at all.
LogText LoadLogOrTell(SessionLog& log, const QString& path);
// True, and told in the log's box, when another program cut the file at
// `path` short in place since it was read (`cutShort`, asked after the
// reading): what was read from it is then not the file.
[[nodiscard]] bool ToldCutShort(SessionLog& log, const QString& path, bool cutShort);

// The start fields of the session times, as an open session's log-in line
// gave them: at the `known` moment when it is the line's, else at the
// occurrence of the line's local time that comes last before the end
// (FillEndFields first).
void FillStartFromLogIn(SessionTimes& session, const LogInStart& start,
                        const LocaleFormats& formats,
                        const std::optional<QDateTime>& known = std::nullopt);

}  // namespace wendmark
