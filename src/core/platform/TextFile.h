// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace wendmark {

// Why a file operation failed: the catalogue message that says it, and the
// system's own reason where it gave one.
struct FileError {
    QString path;
    int message = 0;
    QString reason;
    bool failed() const { return message != 0; }
};

// The beginning of a text, cut short with "..." when it is long.
QString QuotedPiece(const QString& text);

// Splits text into lines ended by CR LF or a bare LF. A final line without
// an end still counts; the end of the last line opens no further line.
QStringList SplitLines(const QString& text);
// Joins lines, each ended by CR LF.
QString JoinLines(const QStringList& lines);

// Reads a whole text file (UTF-8 when it is valid UTF-8, else Windows
// ANSI). False (and the reason) when it cannot be read.
[[nodiscard]] bool ReadTextLines(const QString& path, QStringList* lines,
                                 FileError* error = nullptr);
[[nodiscard]] bool ReadFileBytes(const QString& path, QByteArray* bytes,
                                 FileError* error = nullptr);

// The run of zero bytes at the end of a file, which a power cut can leave
// where the system had grown the file but not yet written its last bytes,
// and up to `window` bytes of what stands before it.
struct ZeroTail {
    qint64 zeros = 0;
    qint64 textLength = 0;  // the bytes before the zeros
    QByteArray textEnd;
};
bool ReadZeroTail(const QString& path, qint64 window, ZeroTail* tail, FileError* error = nullptr);

// What a file is at one moment: which file, how long, when last changed.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file a path leads to (links followed).
FileStamp StampOf(const QString& path);

// Removes the scratch files in the folder whose writers are gone.
void RemoveLeftoverScratchFiles(const QString& folder);

// Replaces the file with the bytes so that a crash or a full disk at any
// moment leaves either the old content or the new one whole: the bytes go
// to `scratchName` in the file's own folder, are flushed to the disk and
// renamed over the file; then the folder is flushed too. An empty scratch
// name picks one derived from the file name. A symbolic link stays a link:
// the file it points to is replaced, and keeps its permission bits.
//
// Each writer's scratch file has a name of its own (the name asked for, the
// pid and a random part), so writers of one file never meet on it; the last
// rename wins whole. Scratch files that killed writers left in the folder
// are removed on the way.
//
// With `expected`, the file must still be what it was when it was read:
// otherwise nothing is replaced and the error is kMsgFileChangedMeanwhile,
// so that the caller reads it again.
[[nodiscard]] bool ReplaceFileDurably(const QString& path, const QByteArray& bytes,
                                      FileError* error = nullptr, const QString& scratchName = {},
                                      const FileStamp* expected = nullptr);
// ReplaceFileDurably with the bytes of another file's map, which another
// program may cut short while they are copied: once they are written,
// `stillWhole` is asked, and when it says no nothing is replaced and the
// error is kMsgFileCutShortMeanwhile, naming `source`.
[[nodiscard]] bool ReplaceFileWithCopy(const QString& path, const QByteArray& bytes,
                                       const QString& source,
                                       const std::function<bool()>& stillWhole,
                                       FileError* error = nullptr);
[[nodiscard]] bool ReplaceTextLines(const QString& path, const QStringList& lines,
                                    FileError* error = nullptr, const QString& scratchName = {},
                                    const FileStamp* expected = nullptr);

// Writes a file that must not exist yet, durably; a name that is taken
// (even by a file made a moment ago) fails with kMsgFileExists. With
// `modeOf` the new file takes that file's permission bits (and, for root,
// its owner), so a copy of a private file stays private.
[[nodiscard]] bool WriteNewFileDurably(const QString& path, const QByteArray& bytes,
                                       FileError* error = nullptr, const QString& modeOf = {});

// Appends the bytes to the end of the file (creating it) in one write where
// the system takes it whole, and flushes them. On failure the file is cut
// back to its old length.
[[nodiscard]] bool AppendFileBytes(const QString& path, const QByteArray& bytes,
                                   FileError* error = nullptr);
// Appends text so that the file keeps to the one encoding it is read in:
// a Windows ANSI file that must take a character outside its code page is
// first rewritten whole as UTF-8 (through `scratchName`).
[[nodiscard]] bool AppendText(const QString& path, const QString& text, FileError* error = nullptr,
                              const QString& scratchName = {});
[[nodiscard]] bool AppendTextLines(const QString& path, const QStringList& lines,
                                   FileError* error = nullptr);

// Cuts the file to `length` bytes and flushes it.
[[nodiscard]] bool TruncateFile(const QString& path, qint64 length, FileError* error = nullptr);

// True when the user may write the file itself; otherwise the system's
// reason ("Permission denied", "Read-only file system").
[[nodiscard]] bool MayWriteFile(const QString& path, QString* reason);

// Copies a file; the copy is complete and on the disk before it gets its name.
[[nodiscard]] bool CopyFileDurably(const QString& from, const QString& to,
                                   FileError* error = nullptr);

// The file that a path names after every symbolic link on the way has been
// followed (a link to a missing file gives the missing file's path).
QString FollowLinks(const QString& path);
// False when the path, or a link it leads to, is a symbolic link that
// neither the user who runs the program nor the owner of the link's folder
// made: the rule by which the kernel protects shared folders from links
// planted by others.
bool LinksAreTrusted(const QString& path);

}  // namespace wendmark
