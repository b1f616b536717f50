// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/PickRules.h"

#include "core/platform/FileLookup.h"

namespace wendmark {
namespace {

// Turns the text of a file picker's path box into one of four outcomes: ignore it, correct it and
// stay open, enter a folder, or run with a finished path. ConfirmPick takes the decision in a
// fixed order of tests, and the small helpers split names, join folders and supply extensions and
// defaults. Nothing here keeps state or touches the disk itself; whether a folder exists is asked
// through the caller's isFolder.
const QString kByeScript = QStringLiteral("bye.cmd");
const QString kAnyScript = QStringLiteral("*.cmd");

// What a name of none or one character gives for each pattern; the scripts
// have no default and send the user back to the folder.
QString DefaultName(const QString& pattern) {
    if (pattern == QLatin1String("*.cfg")) {
        return QStringLiteral("wendmark.cfg");
    }
    if (pattern == QLatin1String("*.log")) {
        return QStringLiteral("wendmark.log");
    }
    return {};
}

bool IsSavePattern(const QString& pattern) {
    return pattern == QLatin1String("*.csv") || pattern == QLatin1String("*.png");
}

bool IsWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// The folder part of a path, "/" for a file of the root.
QString FolderOf(const QString& path) {
    const QString folder = FolderPart(path);
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

}  // namespace

// An empty name leaves the folder with a "/" at its end, which ConfirmPick uses to have FolderOf
// return the folder itself.
QString JoinFolder(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString PatternExtension(const QString& pattern) {
    const qsizetype dot = pattern.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : pattern.mid(dot);
}

QString PathForFolder(const QString& folder, const QString& selectedFile, const QString& pattern) {
    if (pattern == kByeScript) {
        return JoinFolder(folder, kAnyScript);
    }
    return JoinFolder(folder, selectedFile);
}

QString OpeningPath(const QString& folder, const QString& firstFile, const QString& pattern) {
    return JoinFolder(folder, firstFile.isEmpty() ? PatternExtension(pattern) : firstFile);
}

// The order of the tests matters: wildcards are handled before the program folder is put in front,
// and folders before an extension is added, so neither can end up as a file name.
PickOutcome ConfirmPick(const PickInput& in) {
    using Kind = PickOutcome::Kind;
    QString text = in.text;
    const bool typedFolder = text.contains(QLatin1Char('/'));
    if (text.trimmed().isEmpty()) {
        return {Kind::Ignore, {}, {}};
    }
    // A bare script name is not run from the "*.cmd" list; it needs a folder or a wildcard.
    if (!typedFolder && in.pattern == kAnyScript && !IsWildcard(text)) {
        return {Kind::Ignore, {}, {}};
    }
    if (IsWildcard(FileNamePart(text))) {
        return {Kind::Enter, typedFolder ? FolderOf(text) : in.fileListFolder, FileNamePart(text)};
    }
    if (!typedFolder) {
        text = JoinFolder(in.programFolder, text);
    }
    // isFolder may be unset; then only a "/" at the end marks a folder.
    if (text.endsWith(QLatin1Char('/')) || (in.isFolder && in.isFolder(text))) {
        return {Kind::Enter, FolderOf(JoinFolder(text, QString())), {}};
    }
    const QString name = FileNamePart(text);
    // The first dot decides: "office" becomes "office.cfg" under "*.cfg", "notes.txt" keeps its
    // own extension, and ".cfg" counts as having no name.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        text += PatternExtension(in.pattern);
    } else if (dot == 0) {
        // Nothing before the extension.
        if (in.pattern == kAnyScript || in.pattern == kByeScript) {
            return {
                Kind::StayOpen,
                JoinFolder(in.fileListFolder, in.pattern == kAnyScript ? kAnyScript : kByeScript),
                {}};
        }
        if (IsSavePattern(in.pattern)) {
            return {
                Kind::StayOpen, JoinFolder(in.fileListFolder, PatternExtension(in.pattern)), {}};
        }
        // The default name stays in the folder typed; "*.wav" gives no sound.
        const QString fallback = DefaultName(in.pattern);
        text = fallback.isEmpty() ? QString() : JoinFolder(FolderOf(text), fallback);
    }
    // Under any other pattern, picking "bye.cmd" in the folder shown does not run it; the box goes
    // to that folder's "*.cmd" instead.
    if (in.pattern != kByeScript && text == JoinFolder(in.fileListFolder, kByeScript)) {
        return {Kind::StayOpen, JoinFolder(in.fileListFolder, kAnyScript), {}};
    }
    if (text.toLower() == kByeScript) {
        return {Kind::Ignore, {}, {}};
    }
    return {Kind::Run, text, {}};
}

}  // namespace wendmark
