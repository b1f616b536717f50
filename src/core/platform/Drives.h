// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QStringList>

namespace wendmark {

// What the file picker offers as drives: "/", the user's home folder and
// the mounted file systems a user keeps files on (removable media under
// /media, /mnt and /run/media). Pseudo file systems are never listed.
QStringList PickerDrives();

// The drive of the list that holds the folder: the longest that is a prefix
// of it, "/" at least.
QString DriveOf(const QStringList& drives, const QString& folder);

}  // namespace wendmark
