// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// An exclusive lock on a folder, held for as long as the object lives. The
// processes of the program take it on the session log's folder around every
// read-check-write of the log, so two of them never both find the same
// session open and a rewrite never puts back a copy read before another
// process's append. The folder rather than the log is locked because a
// rewrite replaces the log's file. Waiting keeps the process's events going.
// A lock that is not had in the time given is not had: the caller writes
// nothing and says so, since going on without it is how a finished session
// end gets overwritten.
class FolderLock {
  public:
    FolderLock(const QString& folder, int timeoutMs);
    // The same lock on a file, open as `fd`, which the lock then owns.
    FolderLock(int fd, int timeoutMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }

  private:
    void Wait(int timeoutMs);

    int fd_ = -1;
    bool held_ = false;
};

}  // namespace wendmark
