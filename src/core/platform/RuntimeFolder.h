// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "core/platform/FolderLock.h"

namespace wendmark {

// Why a runtime folder cannot be trusted with the window registry's sockets.
enum class RuntimeFolderProblem {
    None,
    Missing,        // absent and could not be created
    NotADirectory,  // a file, a symlink or anything but a plain folder
    OtherOwner,     // owned by another user
    OpenToOthers,   // writable by the group or by others
};

// Where this user's processes of the program meet: WENDMARK_RUNTIME_DIR
// (made absolute against the current folder), else $XDG_RUNTIME_DIR/wendmark,
// else /tmp/wendmark-<uid>.
QString RuntimeFolderPath();

// Checks the folder itself, never what a symlink points to.
[[nodiscard]] RuntimeFolderProblem CheckRuntimeFolder(const QString& path);

// Small notes that one process of the program leaves for a later one of
// the same user, in the runtime folder: they live until the machine
// restarts, as no session outlives that. Nothing is written, and nothing
// read, where the runtime folder is refused.
//
// A note is a hint, written in place and never flushed to the disk: a
// reader may meet it cut short or, where two writers met, followed by the
// tail of a longer one, and after a power cut it may find none, an empty
// one or an old one; it must take each of those as no note at all. So
// every note ends in a line feed, a reader checks that it does, and parses
// the rest whole: a line feed inside its last line is a mixed note.
bool WriteRuntimeNote(const QString& name, const QByteArray& bytes);
QByteArray ReadRuntimeNote(const QString& name);
void RemoveRuntimeNote(const QString& name);

// An exclusive lock on the runtime folder itself, which leaves no file
// behind: the user's one watch of the dial-up link holds it. Not held when
// the folder is refused or the lock is not had in the time given.
std::unique_ptr<FolderLock> LockRuntimeFolder(int timeoutMs);

// Removes what processes killed half-way left in the folder: the empty
// folders that older versions made their sockets in first, and the
// scratch files they wrote notes through (a note is now written in place).
// Each must be this user's and not a symlink; one made a minute ago may
// still be someone's.
void RemoveRuntimeLeftovers(const QString& folder);

// The runtime folder, created with its missing parents with mode 0700. Empty, after a
// warning on stderr, when the folder is refused.
QString OpenRuntimeFolder();

}  // namespace wendmark
