// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/SessionLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include "core/charges/ChargeEngine.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/platform/Cp1252.h"
#include "core/platform/FileLookup.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/RuntimeFolder.h"

namespace wendmark {
namespace {

const QString kScratchName = QStringLiteral("~endmark.tmp");
const QString kCrLf = QStringLiteral("\r\n");
const QString kHeaderNotice =
    QStringLiteral("session log; the program reads these lines back, so edit them with care");

// A tail window that holds the last few blocks of an ordinary log.
constexpr qint64 kFirstTailWindow = 4096;

// The length of the line end that closes the file's last line.
qint64 FinalLineEndLength(const QByteArray& bytes) {
    if (bytes.endsWith("\r\n")) {
        return 2;
    }
    return bytes.endsWith('\n') ? 1 : 0;
}

// True when the file's last line has no line end (a torn write, an edit).
bool LastLineIsOpen(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0 || !file.seek(file.size() - 1)) {
        return false;
    }
    char last = 0;
    return file.getChar(&last) && last != '\n';
}

}  // namespace

SessionLog::SessionLog(const LogContext& context, std::function<void()> afterCreate)
    : context_(context), afterCreate_(std::move(afterCreate)) {}

SessionLog SessionLog::At(const LogContext& context, const QString& path) {
    SessionLog log(context);
    log.path_ = path;
    return log;
}

QString SessionLog::ConfiguredPath() const {
    return PathInProgramFolder(path_.value_or(context_.logFilePath), context_.programFolder);
}

QString SessionLog::Path() const {
    return ResolvePathIgnoringCase(ConfiguredPath());
}

std::shared_ptr<FolderLock> SessionLog::LockForUpdate() {
    if (std::shared_ptr<FolderLock> held = turn_.lock()) {
        return held;
    }
    // A log whose folder is still to be made is guarded by the folder above.
    QString folder = FolderPart(Path());
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        folder = FolderPart(folder);
    }
    auto turn = std::make_shared<FolderLock>(folder.isEmpty() ? QStringLiteral(".") : folder,
                                             kLogTurnWaitMs);
    turn_ = turn;
    return turn;
}

std::shared_ptr<FolderLock> SessionLog::Turn() {
    return LockForUpdate();
}

LogOutcome SessionLog::ReportBusy(const QString& unwritten) {
    return Fail(FileError{Path(), kMsgLogBusy, unwritten});
}

bool SessionLog::LogExists() const {
    return FileExistsIgnoringCase(ConfiguredPath());
}

void SessionLog::ShowCritical(const QString& text) const {
    context_.boxes.Show(text, context_.messages[kMsgProgramName], MessageIcon::Critical,
                        MessageButtons::Ok);
}

LogOutcome SessionLog::Fail(const FileError& error) {
    lastError_ = error;
    ShowCritical(FileErrorText(error, context_.messages));
    return LogOutcome::FileFailure;
}

bool SessionLog::WrittenButNotDurable(const FileError& error) {
    if (error.message != kMsgFileNotDurable) {
        return false;
    }
    // Only whether the write outlasts a power cut is in doubt: the user is
    // told, and the session goes on as written, so that nothing of it is
    // lost or written twice.
    static_cast<void>(Fail(error));
    return true;
}

bool SessionLog::StartsWith(const QString& line, int message) const {
    return line.startsWith(context_.messages[message]);
}

bool SessionLog::IsSignificant(const QString& line) const {
    return !line.isEmpty() && !StartsWith(line, kMsgTitleLabel) &&
           !StartsWith(line, kMsgCommentLabel);
}

LogOutcome SessionLog::Append(const QStringList& lines) {
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy((pending_ + JoinLines(lines)).trimmed());
    }
    const QString path = Path();
    // Whatever came before, nothing is added to a file that is not a log.
    FileError refusal;
    FileTail tail;
    if (!MayWrite(&refusal) ||
        (QFileInfo::exists(path) && ReadFileTail(path, kFirstTailWindow, &tail, &refusal) &&
         !IsText(tail.bytes, &refusal))) {
        return Fail(refusal);
    }
    // Scratch files of writers killed on this log go at the next write.
    RemoveLeftoverScratchFiles(FolderPart(path).isEmpty() ? QStringLiteral(".") : FolderPart(path));
    // A last line without its end would swallow the first line appended.
    const QString text = (LastLineIsOpen(path) ? kCrLf : QString()) + pending_ + JoinLines(lines);
    FileError error;
    if (!AppendText(path, text, &error, kScratchName) && !WrittenButNotDurable(error)) {
        return Fail(error);
    }
    pending_.clear();
    return LogOutcome::Done;
}

bool SessionLog::MayWrite(FileError* error) const {
    const QString path = Path();
    if (QFileInfo(path).isDir()) {
        *error = FileError{path, kMsgFileIsFolder, {}};
        return false;
    }
    if (!LinksAreTrusted(path)) {
        *error = FileError{path, kMsgFileForeignLink, {}};
        return false;
    }
    return true;
}

bool SessionLog::MayReplace(FileError* error) const {
    if (!MayWrite(error)) {
        return false;
    }
    // A rewrite renames a new file over the log, which the folder would
    // allow even where the log itself is read-only.
    const QString path = Path();
    QString reason;
    if (QFileInfo(path).isFile() && !MayWriteFile(path, &reason)) {
        *error = FileError{path, kMsgFileCannotWrite, reason};
        return false;
    }
    return true;
}

bool SessionLog::IsText(const QByteArray& bytes, FileError* error) const {
    if (LooksLikeText(bytes)) {
        return true;
    }
    *error = FileError{Path(), kMsgFileNotText, {}};
    return false;
}

LogOutcome SessionLog::MendZeroTail() {
    const QString path = Path();
    if (!QFileInfo(path).isFile()) {
        return LogOutcome::Done;  // what it is instead is told by the read that follows
    }
    ZeroTail tail;
    if (!ReadZeroTail(path, kFirstTailWindow, &tail, &lastError_)) {
        return Fail(lastError_);
    }
    if (tail.zeros == 0) {
        return LogOutcome::Done;
    }
    // Only text this program could have written is mended; control
    // characters before the zeros, as binary files hold them, refuse.
    if (!LooksLikeText(tail.textEnd) || HoldsControls(tail.textEnd)) {
        return Fail(FileError{path, kMsgFileNotText, {}});
    }
    FileError error;
    QString backup;
    const LogOutcome backedUp = MakeBackup(&backup);
    if (backedUp != LogOutcome::Done) {
        return backedUp;
    }
    if (!TruncateFile(path, tail.textLength, &error)) {
        return Fail(error);
    }
    context_.boxes.Show(
        path + QLatin1Char(' ') + context_.messages[kMsgLogZeroTailCut] + QLatin1Char(' ') + backup,
        context_.messages[kMsgProgramName], MessageIcon::Information, MessageButtons::Ok);
    return LogOutcome::Done;
}

bool SessionLog::IsEmpty() const {
    return QFileInfo(Path()).size() == 0;
}

SessionLog::LogEnd SessionLog::EndOf(const QStringList& lines) const {
    // The last block runs back to the nearest empty line; its last
    // significant line tells whether it was finished.
    qsizetype i = lines.size() - 1;
    while (i >= 0 && !lines.at(i).isEmpty() && !IsSignificant(lines.at(i))) {
        --i;
    }
    if (i < 0 || lines.at(i).isEmpty()) {
        return LogEnd::Closed;
    }
    const QString& last = lines.at(i);
    if (StartsWith(last, kMsgTotal) || last == context_.messages[kMsgInterrupted]) {
        return lines.last().isEmpty() ? LogEnd::Closed : LogEnd::Finished;
    }
    for (; i >= 0 && !lines.at(i).isEmpty(); --i) {
        if (StartsWith(lines.at(i), kMsgLoggedIn)) {
            return LogEnd::Open;
        }
    }
    return LogEnd::Closed;
}

bool SessionLog::ReadLastLines(const std::function<bool(const QStringList&)>& enough,
                               QStringList* lines, FileTail* tail) {
    for (qint64 window = kFirstTailWindow;; window *= 4) {
        if (!ReadFileTail(Path(), window, tail, &lastError_)) {
            return false;
        }
        *lines = SplitLines(DecodeText(tail->bytes));
        if (tail->wholeFile || enough(*lines)) {
            return true;
        }
    }
}

LogOutcome SessionLog::CreateLog() {
    // An empty file holds no header yet, and the history counts blocks
    // from the end of the header.
    if (LogExists() && !IsEmpty()) {
        return LogOutcome::Done;
    }
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy();
    }
    const QString path = LogExists() ? Path() : ConfiguredPath();
    FileError refusal;
    if (!MayWrite(&refusal)) {
        return Fail(refusal);
    }
    const QString folder = FolderPart(path);
    if (!folder.isEmpty() && !QFileInfo::exists(folder) && !QDir().mkdir(folder)) {
        return Fail(FileError{path, kMsgFileNoFolder, folder});
    }
    const MessageCatalogue& messages = context_.messages;
    const QStringList header = {messages[kMsgProgramName] + QStringLiteral(" -  ") + kHeaderNotice,
                                QString(),
                                messages[kMsgHeaderThird],
                                QString(),
                                messages[kMsgHeaderFifth],
                                QString()};
    FileError error;
    if (!ReplaceTextLines(path, header, &error, kScratchName) && !WrittenButNotDurable(error)) {
        return Fail(error);
    }
    if (afterCreate_) {
        afterCreate_();
    }
    return LogOutcome::Done;
}

LogOutcome SessionLog::PrepareSessionStart() {
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy();
    }
    pending_.clear();
    if (!LogExists() || IsEmpty()) {
        return CreateLog();
    }
    FileError refusal;
    if (!MayWrite(&refusal)) {
        return Fail(refusal);
    }
    if (const LogOutcome mended = MendZeroTail(); mended != LogOutcome::Done) {
        return mended;
    }
    if (IsEmpty()) {
        return CreateLog();  // it was zeros only
    }
    QStringList lines;
    FileTail tail;
    auto reachesBlockStart = [this](const QStringList& found) {
        return std::any_of(found.begin(), found.end(), [this](const QString& line) {
            return line.isEmpty() || StartsWith(line, kMsgLoggedIn);
        });
    };
    if (!ReadLastLines(reachesBlockStart, &lines, &tail)) {
        return Fail(lastError_);
    }
    if (!IsText(tail.bytes, &refusal)) {
        return Fail(refusal);
    }
    switch (EndOf(lines)) {
        case LogEnd::Closed:
            return LogOutcome::Done;
        case LogEnd::Finished:
            return Append({QString()});
        case LogEnd::Open:
            // A session that was never ended, or whose end was torn off.
            return Append({context_.messages[kMsgInterrupted], QString()});
    }
    return LogOutcome::Done;
}

void SessionLog::AppendTitleLine(const QString& title) {
    pending_ += context_.messages[kMsgTitleLabel] + kLabelEquals + title + kCrLf;
}

QString SessionLog::LogInLine(const QString& timeText, const QString& dateText) const {
    return context_.messages[kMsgLoggedIn] + timeText + context_.messages[kMsgOn] + dateText;
}

QString SessionLog::StartNoteName() const {
    const QString log = QFileInfo(Path()).absoluteFilePath();
    return QStringLiteral("start-") +
           QString::fromLatin1(
               QCryptographicHash::hash(QFile::encodeName(log), QCryptographicHash::Sha1)
                   .toHex()
                   .left(16));
}

LogOutcome SessionLog::AppendLogInLine(const QString& startTimeText, const QString& startDateText) {
    const QString line = LogInLine(startTimeText, startDateText);
    const LogOutcome outcome = Append({line});
    const QDateTime moment = context_.sessionStart;
    if (outcome == LogOutcome::Done && moment.isValid()) {
        WriteRuntimeNote(
            StartNoteName(),
            line.toUtf8() + '\n' + QByteArray::number(moment.toMSecsSinceEpoch()) + '\n');
    }
    return outcome;
}

std::optional<QDateTime> SessionLog::KeptStartMoment(const LogInStart& start) const {
    // The note reads as empty unless whole, so a cut one cannot give a
    // wrong moment.
    QByteArray note = ReadRuntimeNote(StartNoteName());
    note.chop(1);
    const qsizetype split = note.lastIndexOf('\n');
    bool ok = false;
    const qint64 msecs = note.mid(split + 1).toLongLong(&ok);
    if (split < 0 || !ok ||
        QString::fromUtf8(note.left(split)) != LogInLine(start.timeText, start.dateText)) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(msecs);
}

void SessionLog::ForgetStartMoment() const {
    RemoveRuntimeNote(StartNoteName());
}

LogOutcome SessionLog::CheckOpenSession(LogInStart* start) {
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy();
    }
    FileError refusal;
    if (!MayWrite(&refusal)) {
        return Fail(refusal);
    }
    if (!LogExists()) {
        ShowCritical(context_.messages[kMsgLogMissing] + ConfiguredPath() +
                     context_.messages[kMsgLogMissingEnd]);
        return LogOutcome::MissingLog;
    }
    if (const LogOutcome mended = MendZeroTail(); mended != LogOutcome::Done) {
        return mended;
    }
    QStringList lines;
    FileTail tail;
    auto holdsSignificant = [this](const QStringList& found) {
        return std::any_of(found.begin(), found.end(),
                           [this](const QString& line) { return IsSignificant(line); });
    };
    if (!ReadLastLines(holdsSignificant, &lines, &tail)) {
        return Fail(lastError_);
    }
    if (!IsText(tail.bytes, &refusal)) {
        return Fail(refusal);
    }
    const LogOutcome read = ReadOpenSession(lines, start);
    if (read != LogOutcome::Done) {
        return read;
    }
    if (lines.last().isEmpty()) {
        FileError error;
        if (!TruncateFile(Path(), tail.fileSize - FinalLineEndLength(tail.bytes), &error)) {
            return Fail(error);
        }
    }
    return LogOutcome::Done;
}

LogOutcome SessionLog::ReadOpenSession(const QStringList& lines, LogInStart* start) {
    const auto significant = std::find_if(
        lines.rbegin(), lines.rend(), [this](const QString& line) { return IsSignificant(line); });
    // Only a log-in line can be read back as a start: a total line, the
    // interrupted mark or the header all mean that no session is open.
    if (significant == lines.rend() || !StartsWith(*significant, kMsgLoggedIn)) {
        ShowCritical(context_.messages[kMsgNoOpenSession]);
        return LogOutcome::NoOpenSession;
    }
    return ReadStartFromLogIn(*significant, start);
}

LogOutcome SessionLog::ReadStartFromLogIn(const QString& logInLine, LogInStart* start) {
    const std::optional<LogInStart> read =
        ParseLogInLine(logInLine, context_.messages, context_.formats, context_.timeSeparator);
    if (!read) {
        return Fail(FileError{Path(), kMsgLogInUnreadable, logInLine});
    }
    *start = *read;
    return LogOutcome::Done;
}

LogOutcome SessionLog::AppendSessionEnd(const QDateTime& endMoment, qint32 durationSeconds,
                                        double bandAmount, const QString& hourlyAmount,
                                        const std::optional<DataVolume>& volume,
                                        const std::optional<double>& dataAmount) {
    const MessageCatalogue& messages = context_.messages;
    const LocaleFormats& formats = context_.formats;
    QStringList lines = {
        messages[kMsgLoggedOff] + TimeText(endMoment.time(), formats) + messages[kMsgOn] +
            formats.LongDate(endMoment.date()),
        messages[kMsgDuration] + kLabelEquals + FormatDuration(messages, durationSeconds)};
    lines +=
        ChargeLines(messages, bandAmount, hourlyAmount, context_.currencyName, volume, dataAmount);
    lines.append(QString());
    return Append(lines);
}

LogOutcome SessionLog::AppendEndComment(const QString& comment) {
    const QString line = context_.messages[kMsgCommentLabel] + kLabelEquals + comment;
    return RewriteLog([&line](QStringList& lines) {
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        lines.append(line);
        lines.append(QString());
    });
}

bool SessionLog::ReadForRewrite(QByteArray* bytes, FileStamp* stamp, FileError* error) const {
    const QString path = Path();
    // A stamp taken on both sides of the read proves that the bytes are the
    // file's as it stands; a file that never holds still is caught by the
    // check before the rename.
    constexpr int kMostReads = 5;
    for (int read = 1;; ++read) {
        *stamp = StampOf(path);
        if (!ReadFileBytes(path, bytes, error)) {
            return false;
        }
        if (StampOf(path) == *stamp || read == kMostReads) {
            return bytes->isEmpty() || IsText(*bytes, error);
        }
    }
}

LogOutcome SessionLog::RewriteLog(const LineFilter& filter) {
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy();
    }
    const QString path = Path();
    FileError error;
    if (!MayReplace(&error)) {
        return Fail(error);
    }
    // Only a program that does not take the log's turn (an editor) changes
    // the log between the read and the rename; its change is kept by
    // starting again from it.
    constexpr int kMostReadings = 5;
    for (int reading = 1;; ++reading) {
        QByteArray bytes;
        FileStamp stamp;
        if (!ReadForRewrite(&bytes, &stamp, &error)) {
            return Fail(error);
        }
        QStringList lines = SplitLines(DecodeText(bytes));
        filter(lines);
        if (ReplaceFileDurably(path, EncodeEditedLines(bytes, lines), &error, kScratchName,
                               &stamp)) {
            return LogOutcome::Done;
        }
        if (error.message != kMsgFileChangedMeanwhile || reading == kMostReadings) {
            return Fail(error);
        }
    }
}

LogOutcome SessionLog::ReplaceLogBytes(const QByteArray& bytes, const FileStamp* readAs) {
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy();
    }
    const QString path = Path();
    FileError error;
    if (!MayReplace(&error)) {
        return Fail(error);
    }
    if (!ReplaceFileDurably(path, bytes, &error, kScratchName, readAs)) {
        if (error.message == kMsgFileChangedMeanwhile) {
            lastError_ = error;
            return LogOutcome::FileFailure;
        }
        return Fail(error);
    }
    return LogOutcome::Done;
}

LogOutcome SessionLog::MakeBackup(QString* backupPath) {
    static const QRegularExpression backupName(QStringLiteral("^logbak(\\d+)\\.log$"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Beside the log, where its owner looks for it: the current folder of a
    // program started from the desktop is the home folder, or "/".
    const std::shared_ptr<FolderLock> turn = Turn();
    if (!turn->held()) {
        return ReportBusy();
    }
    const QDir current = QFileInfo(Path()).absoluteDir();
    // A number of more digits than this is a name of the user's making, not
    // a count of deletes; it is left out rather than counted past.
    constexpr qsizetype kLongestNumber = 9;
    qint64 highest = 0;
    for (const QString& name : current.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = backupName.match(name);
        if (match.hasMatch() && match.capturedLength(1) <= kLongestNumber) {
            highest = std::max(highest, match.captured(1).toLongLong());
        }
    }
    FileError error;
    QByteArray bytes;
    if (!ReadFileBytes(Path(), &bytes, &error)) {
        return Fail(error);
    }
    // The name is taken only if it is free, so a backup never replaces one
    // that another writer (or a name in another case) holds.
    constexpr int kMostTries = 100;
    for (qint64 number = highest + 1; number <= highest + kMostTries; ++number) {
        const QString target = current.filePath(QStringLiteral("logbak0%1.log").arg(number));
        if (FileExistsIgnoringCase(target)) {
            continue;
        }
        // A backup is as private as the log it copies.
        if (WriteNewFileDurably(target, bytes, &error, Path())) {
            if (backupPath) {
                *backupPath = target;
            }
            return LogOutcome::Done;
        }
        if (error.message != kMsgFileExists) {
            break;
        }
    }
    return Fail(error);
}

LogText LoadLogOrTell(SessionLog& log, const QString& path) {
    LogText text;
    FileError error;
    if (!LogText::Load(path, &text, &error)) {
        // The box is the whole of the answer; the reader shows an empty log.
        static_cast<void>(log.ReportFailure(error));
        return LogText();
    }
    return text;
}

bool ToldCutShort(SessionLog& log, const QString& path, bool cutShort) {
    if (cutShort) {
        // The box is the whole of the answer: the reader shows nothing it read.
        static_cast<void>(log.ReportFailure(FileError{path, kMsgFileCutShortMeanwhile, {}}));
    }
    return cutShort;
}

void FillStartFromLogIn(SessionTimes& session, const LogInStart& start,
                        const LocaleFormats& formats, const std::optional<QDateTime>& known) {
    // The line holds whole seconds, as the session's start does for the
    // duration; the moment was kept with its milliseconds.
    const QDateTime kept = known ? known->addMSecs(-known->time().msec()) : QDateTime();
    const bool keptIsTheLines =
        kept.isValid() && kept.date() == start.date && kept.time() == start.time;
    FillStartFields(session,
                    keptIsTheLines ? kept : StartBefore(start.date, start.time, session.endMoment),
                    formats);
    session.startTimeText = start.timeText;
    session.startDateText = start.dateText;
}

}  // namespace wendmark
