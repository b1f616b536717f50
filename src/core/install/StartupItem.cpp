// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/install/StartupItem.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/common/Messages.h"
#include "core/install/CommandLineText.h"
#include "core/platform/ProgramManager.h"

namespace wendmark {
namespace {

constexpr int kLongTimeoutMs = 10000;
constexpr int kNormalTimeoutMs = 5000;

// Each pass handles the events pending at that moment; later passes pick up those that earlier
// ones caused. Other handlers of the program may run in here, in the middle of a conversation.
void LetMessagesPass(int times = 10) {
    for (int i = 0; i < times; ++i) {
        QCoreApplication::processEvents();
    }
}

// Blanks count only at the ends: My Timer travels bare, while a value with a leading or trailing
// blank is quoted.
bool NeedsQuotes(const QString& value) {
    static const QString special = QStringLiteral(",()[]\"");
    for (const QChar c : value) {
        if (special.contains(c)) {
            return true;
        }
    }
    return value != value.trimmed();
}

// The long timeout is set once the conversation has been opened and holds for the commands that
// follow, so each call needs its CloseAfterCommands.
void OpenForCommands(DdeConversation& conversation) {
    conversation.Open(kProgmanService, kProgmanTopic);
    LetMessagesPass();
    conversation.SetTimeout(kLongTimeoutMs);
}

void CloseAfterCommands(DdeConversation& conversation) {
    // Set back before closing, because the caller's conversation object is used again:
    // InstallStartupItem opens the same one twice.
    conversation.SetTimeout(kNormalTimeoutMs);
    conversation.Close();
}

}  // namespace

QString ProgmanValue(const QString& value) {
    if (!NeedsQuotes(value)) {
        return value;
    }
    QString quoted = value;
    // The command line "C:/My Apps/w.exe" /w becomes """C:/My Apps/w.exe"" /w": its own quotes
    // doubled, then one pair around the whole.
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CreateGroupCommand(const QString& group, const QString& groupFile) {
    return QStringLiteral("[CreateGroup(") + ProgmanValue(group) + QLatin1Char(',') +
           ProgmanValue(groupFile) + QStringLiteral(")]");
}

QString ReplaceItemCommand(const QString& item) {
    return QStringLiteral("[ReplaceItem(") + ProgmanValue(item) + QStringLiteral(")]");
}

QString AddItemCommand(const QString& commandLine, const QString& item,
                       const QString& workingFolder) {
    // The five commas leave four fields empty (icon file, icon index and the two position values),
    // so that the working folder lands in the seventh field, where Program Manager expects it.
    return QStringLiteral("[AddItem(") + ProgmanValue(commandLine) + QLatin1Char(',') +
           ProgmanValue(item) + QStringLiteral(",,,,,") + ProgmanValue(workingFolder) +
           QStringLiteral(")]");
}

QString ShowGroupCommand(const QString& group) {
    return QStringLiteral("[ShowGroup(") + ProgmanValue(group) + QStringLiteral(", 1)]");
}

TimerItem TimerStartupItem(const QString& programFolder, const QString& settings,
                           const QString& executable) {
    // The arguments are kept as a list for starting the timer directly and joined into commandLine
    // for the item; both come from the same list, so they cannot differ.
    TimerItem item;
    item.executable = QFileInfo(executable).absoluteFilePath();
    if (!settings.isEmpty()) {
        item.arguments.append(QFileInfo(settings).absoluteFilePath());
    }
    item.arguments.append(QStringLiteral("/w"));
    item.commandLine = JoinCommandLine(QStringList{item.executable} + item.arguments);
    item.workingFolder = programFolder + QLatin1Char('/');
    return item;
}

void ProgmanCreateGroup(DdeConversation& conversation, const QString& group,
                        const QString& groupFile) {
    OpenForCommands(conversation);
    conversation.Execute(CreateGroupCommand(group, groupFile));
    LetMessagesPass();
    CloseAfterCommands(conversation);
}

void ProgmanAddItem(DdeConversation& conversation, const QString& commandLine, const QString& item,
                    const QString& workingFolder) {
    OpenForCommands(conversation);
    // Failing is the normal answer while the item does not exist yet.
    conversation.Execute(ReplaceItemCommand(item));
    LetMessagesPass();
    // ReplaceItem has just removed an older item of this name, so installing again leaves one item
    // and not two.
    conversation.Execute(AddItemCommand(commandLine, item, workingFolder));
    LetMessagesPass();
    conversation.Execute(ShowGroupCommand(kStartupGroup));
    LetMessagesPass();
    CloseAfterCommands(conversation);
}

void InstallStartupItem(const InstallContext& run, DdeConversation& conversation,
                        const ProgramStarter& start, const QString& executable) {
    const TimerItem item = TimerStartupItem(run.programFolder, run.settingsFilePath, executable);
    // The timer's window title doubles as the item's name and as the text by which a running timer
    // is found below.
    const QString itemName = TimerWindowTitle(run.messages);
    // Must come before the item is added: AddItem names no group, and Program Manager puts the
    // item into the active one, which CreateGroup makes or activates.
    ProgmanCreateGroup(conversation, kStartupGroup, kStartupGroupFile);
    ProgmanAddItem(conversation, item.commandLine, itemName, item.workingFolder);
    if (run.windowLookup.WindowExists(itemName)) {
        return;
    }
    // The starter gets the arguments as a list, so the quoting of the command line plays no part
    // here.
    if (!start(item.executable, item.arguments, run.programFolder)) {
        run.boxes.Show(run.messages[kMsgTimerNotStarted] + QLatin1Char(' ') + item.executable,
                       run.messages[kMsgProgramName], MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

}  // namespace wendmark
