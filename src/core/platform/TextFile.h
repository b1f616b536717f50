#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wendmark {

// Why a file operation failed, in words fit for a message box.
struct FileError {
    QString path;
    QString what;
    bool failed() const { return !what.isEmpty(); }
};

// Splits text into lines ended by CR LF or a bare LF. A final line without
// an end still counts; the end of the last line opens no further line.
QStringList SplitLines(const QString& text);
// Joins lines, each ended by CR LF.
QString JoinLines(const QStringList& lines);

// Reads a whole Windows ANSI text file. False (and the reason) when it
// cannot be read.
bool ReadTextLines(const QString& path, QStringList* lines, FileError* error = nullptr);
bool ReadFileBytes(const QString& path, QByteArray* bytes, FileError* error = nullptr);

// Replaces the file with the bytes so that a crash or a full disk at any
// moment leaves either the old content or the new one whole: the bytes go
// to `scratchName` in the file's own folder, are flushed to the disk and
// renamed over the file; then the folder is flushed too. An empty scratch
// name picks one derived from the file name.
bool ReplaceFileDurably(const QString& path, const QByteArray& bytes, FileError* error = nullptr,
                        const QString& scratchName = {});
bool ReplaceTextLines(const QString& path, const QStringList& lines, FileError* error = nullptr,
                      const QString& scratchName = {});

// Appends the bytes to the end of the file (creating it) and flushes them.
// On failure the file is cut back to its old length.
bool AppendFileBytes(const QString& path, const QByteArray& bytes, FileError* error = nullptr);
bool AppendTextLines(const QString& path, const QStringList& lines, FileError* error = nullptr);

// Cuts the file to `length` bytes and flushes it.
bool TruncateFile(const QString& path, qint64 length, FileError* error = nullptr);

// Copies a file; the copy is complete and on the disk before it gets its name.
bool CopyFileDurably(const QString& from, const QString& to, FileError* error = nullptr);

}  // namespace wendmark
