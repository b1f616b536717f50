// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/Drives.h"

#include <QDir>
#include <QStorageInfo>

namespace wendmark {
namespace {

// Builds the picker's list from the mounted volumes and finds a folder's entry in it by comparing
// path text; the slash ending each base keeps out /mnt itself and siblings such as /mnt2.
bool IsUserMount(const QString& root) {
    for (const char* base : {"/media/", "/mnt/", "/run/media/"}) {
        if (root.startsWith(QLatin1String(base))) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList PickerDrives() {
    QStringList drives = {QStringLiteral("/"), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The home folder may be such a mount itself, so a root already listed is skipped.
        if (volume.isValid() && volume.isReady() && IsUserMount(root) && !drives.contains(root)) {
            drives.append(root);
        }
    }
    return drives;
}

QString DriveOf(const QStringList& drives, const QString& folder) {
    QString best = QStringLiteral("/");
    for (const QString& drive : drives) {
        // The added slash keeps /mnt/ab from counting as inside /mnt/a.
        const bool holds = folder == drive || folder.startsWith(drive + QLatin1Char('/'));
        if (holds && drive.size() > best.size()) {
            best = drive;
        }
    }
    return best;
}

}  // namespace wendmark
