// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "core/install/InstallContext.h"
#include "core/platform/ProgramFolder.h"

namespace wendmark {

class DdeConversation;

inline const QString kProgmanService = QStringLiteral("ProgMan");
inline const QString kProgmanTopic = QStringLiteral("Progman");
inline const QString kStartupGroup = QStringLiteral("StartUp");
inline const QString kStartupGroupFile = QStringLiteral("Startup.grp");

// A value as it travels in an execute string: as it is, unless it holds a
// comma, a parenthesis, a square bracket, a double quote or blanks at an
// end; then in double quotes, each double quote inside doubled, so that it
// can neither end its command nor begin another.
QString ProgmanValue(const QString& value);

QString CreateGroupCommand(const QString& group, const QString& groupFile);
QString ReplaceItemCommand(const QString& item);
QString AddItemCommand(const QString& commandLine, const QString& item,
                       const QString& workingFolder);
QString ShowGroupCommand(const QString& group);

// The StartUp item that runs the timer mode.
struct TimerItem {
    QString executable;
    QStringList arguments;  // the settings file and /w
    QString commandLine;    // both as one line (CommandLineText.h)
    QString workingFolder;  // the program folder and "/"
};
TimerItem TimerStartupItem(const QString& programFolder, const QString& settingsFilePath,
                           const QString& executable);

void ProgmanCreateGroup(DdeConversation& conversation, const QString& group,
                        const QString& groupFile);
void ProgmanAddItem(DdeConversation& conversation, const QString& commandLine, const QString& item,
                    const QString& workingFolder);

// Starts a program with its arguments in a folder; false when it cannot.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder)>;

// Puts the timer item into the StartUp group and starts the timer at once
// unless its window is already open. A failing conversation is ignored; a
// timer that cannot be started is named in a box.
void InstallStartupItem(const InstallContext& run, DdeConversation& conversation,
                        const ProgramStarter& start, const QString& executable = ProgramFilePath());

}  // namespace wendmark
