// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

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

// The runtime folder, created with its missing parents with mode 0700. Empty, after a
// warning on stderr, when the folder is refused.
QString OpenRuntimeFolder();

}  // namespace wendmark
