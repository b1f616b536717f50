// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace wendmark {

// Finds files whose name may differ in case, using the folder part of a path as written. The path
// functions split the path, search the folder here and build their answer from the name found. An
// exact match wins before the folder is listed; otherwise the first entry equal but for case is
// taken.
QString FindNameIgnoringCase(const QString& folder, const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (QFileInfo(base + QLatin1Char('/') + name).isFile()) {
        return name;
    }
    // Without Hidden, names that start with a dot would be left out of the listing.
    const QStringList entries = QDir(base).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return {};
}

QString FindFileIgnoringCase(const QString& path) {
    const QString folder = FolderPart(path);
    const QString found = FindNameIgnoringCase(folder, FileNamePart(path));
    if (found.isEmpty()) {
        return {};
    }
    return folder.isEmpty() && !path.startsWith(QLatin1Char('/'))
               ? found
               : folder + QLatin1Char('/') + found;
}

bool FileExistsIgnoringCase(const QString& path) {
    return !FindFileIgnoringCase(path).isEmpty();
}

QString ResolvePathIgnoringCase(const QString& path) {
    const QString found = FindFileIgnoringCase(path);
    return found.isEmpty() ? path : found;
}

QString FileNamePart(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the copy starts at 0 and takes the whole path. A
    // path ending in a slash gives an empty name, which FindNameIgnoringCase answers with empty.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

}  // namespace wendmark
