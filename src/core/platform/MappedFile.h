// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <memory>

#include "core/platform/TextFile.h"

namespace wendmark {

// A whole file's bytes as the system maps them into memory, read only: a
// log of years is looked at where it lies, with no copy of it made. What
// cannot be mapped (a pipe, a device) is read into memory instead. The
// bytes are those of the moment the file was opened: a writer that
// replaces the file (as every writer of this program does, by renaming a
// new file over it) leaves them as they were, and bytes appended later lie
// beyond them.
//
// Another program may still cut the file short in place (an editor, or
// `: > log`) while it is mapped. The pages it took away then read as zero
// bytes instead of ending the process with SIGBUS, and so do the bytes
// past the new end in the page where the file now ends; `CutShort` tells
// the reader that what it read is not the file: it reports a read failure.
// A reader that keeps the bytes asks again after each later read.
class MappedFile {
  public:
    // Nothing (and the reason) when the file cannot be read.
    static std::shared_ptr<const MappedFile> Open(const QString& path, FileError* error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    QByteArrayView bytes() const { return {data_, size_}; }
    // True once a read met a page that the file no longer has, or the file
    // is shorter than its bytes here: one look at the file's length.
    bool CutShort() const;
    // The mapped file, open for reading, for hints about its pages; -1 for
    // a file whose bytes were read into memory instead.
    int descriptor() const { return descriptor_; }

  private:
    MappedFile() = default;

    const char* data_ = "";
    qsizetype size_ = 0;
    void* mapping_ = nullptr;
    int descriptor_ = -1;  // the mapped file's, for its length
    QByteArray read_;      // the bytes of a file that could not be mapped
    mutable std::atomic<bool> cutShort_{false};
};

}  // namespace wendmark
