// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/PickRules.h"

#include "core/platform/FileLookup.h"

namespace wendmark {
namespace {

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

}  // namespace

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

PickOutcome ConfirmPick(const PickInput& in) {
    using Kind = PickOutcome::Kind;
    QString text = in.text;
    const bool typedFolder = text.contains(QLatin1Char('/'));
    if (!typedFolder && in.pattern == kAnyScript) {
        return {Kind::Ignore, {}};
    }
    if (!typedFolder) {
        text = JoinFolder(in.programFolder, text);
    }
    const QString name = FileNamePart(text);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        text += PatternExtension(in.pattern);
    } else if ((typedFolder || IsSavePattern(in.pattern)) && dot <= 1) {
        // Nothing, or one character, before the extension.
        if (in.pattern == kAnyScript || in.pattern == kByeScript) {
            return {Kind::StayOpen, JoinFolder(in.fileListFolder,
                                               in.pattern == kAnyScript ? kAnyScript : kByeScript)};
        }
        // A file to write has no default name that could stand for nothing
        // typed: the user is asked again.
        if (!IsSavePattern(in.pattern)) {
            text = DefaultName(in.pattern);
        } else if (dot == 0) {
            return {Kind::StayOpen, JoinFolder(in.fileListFolder, PatternExtension(in.pattern))};
        }
    }
    if (in.pattern != kByeScript && text == JoinFolder(in.fileListFolder, kByeScript)) {
        return {Kind::StayOpen, JoinFolder(in.fileListFolder, kAnyScript)};
    }
    if (text.toLower() == kByeScript) {
        return {Kind::Ignore, {}};
    }
    return {Kind::Run, text};
}

}  // namespace wendmark
