// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/log/LogFormat.h"
#include "core/log/LogTail.h"
#include "core/log/LogText.h"
#include "core/platform/FolderLock.h"
#include "core/platform/TextFile.h"

namespace wendmark {

class LocaleFormats;
struct Program;
struct SessionTimes;

// What became of a log operation. Anything but Done has already been told
// to the user in a message box; the run then ends (with a failing status in
// the quiet modes).
enum class LogOutcome {
    Done,
    MissingLog,     // no log file at a session end
    NoOpenSession,  // a session end without a session start
    FileFailure,    // the log could not be read or written; it is unchanged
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
    explicit SessionLog(Program& program, std::function<void()> afterCreate = {});
    // The log at `path` (as a setting names it) in place of the configured
    // one, in the program's words and boxes.
    static SessionLog At(Program& program, const QString& path);

    // The configured log path (a bare name is one of the program folder),
    // resolved to the existing file whose name matches without regard to case.
    QString Path() const;
    bool LogExists() const;

    // Held around a read of the log and the append that depends on it, so
    // that the processes writing the log take their turns.
    std::unique_ptr<FolderLock> LockForUpdate() const;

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
    [[nodiscard]] LogOutcome AppendSessionEnd(const QDateTime& endMoment, qint32 durationSeconds,
                                              double bandAmount, const QString& hourlyAmount);
    // Puts a comment line before the blank line that ends the last block.
    [[nodiscard]] LogOutcome AppendEndComment(const QString& comment);

    [[nodiscard]] LogOutcome RewriteLog(const LineFilter& filter);
    // Replaces the whole log with new bytes, durably like every rewrite.
    [[nodiscard]] LogOutcome ReplaceLogBytes(const QByteArray& bytes);
    // Copies the log to the next free "logbak0N.log" beside it.
    [[nodiscard]] LogOutcome MakeBackup(QString* backupPath = nullptr);
    // Tells the user of a failure with the log, in a box naming the file.
    [[nodiscard]] LogOutcome ReportFailure(const FileError& error) { return Fail(error); }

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
    // A log followed by nothing but zero bytes, as a power cut leaves one,
    // is damaged, not foreign: its bytes are kept in a backup beside it, the
    // zeros are cut off and the user is told once. Zeros within the text,
    // or a file of zeros only, are no log's and are refused as before.
    [[nodiscard]] LogOutcome MendZeroTail();
    bool IsEmpty() const;
    LogEnd EndOf(const QStringList& lines) const;
    [[nodiscard]] LogOutcome Fail(const FileError& error);
    [[nodiscard]] LogOutcome Append(const QStringList& lines);
    [[nodiscard]] bool ReadLastLines(const std::function<bool(const QStringList&)>& enough,
                                     QStringList* lines, FileTail* tail);
    bool StartsWith(const QString& line, int message) const;
    bool IsSignificant(const QString& line) const;
    [[nodiscard]] LogOutcome ReadStartFromLogIn(const QString& logInLine, LogInStart* start);
    void ShowCritical(const QString& text) const;

    Program& program_;
    // Where `At` put the log; the settings' log path otherwise.
    std::optional<QString> path_;
    std::function<void()> afterCreate_;
    // Text that the next append writes first.
    QString pending_;
    FileError lastError_;
};

// The text of a log file for reading; one that cannot be read is told in
// the log's box and reads as no text at all.
LogText LoadLogOrTell(SessionLog& log, const QString& path);

// The start fields of the session times, as an open session's log-in line
// gave them.
void FillStartFromLogIn(SessionTimes& session, const LogInStart& start,
                        const LocaleFormats& formats);

}  // namespace wendmark
