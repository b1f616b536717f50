// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/install/InstallContext.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/TextFile.h"

namespace wendmark {

// What the hooking needs of the file picker while the picker serves as the
// chooser of the dialer's scripts. The picker holds the state of the
// installation: its pattern tells the phase, its folder is where bye.cmd
// is looked for.
class ScriptPicker {
  public:
    virtual ~ScriptPicker() = default;
    virtual QString Pattern() const = 0;
    virtual void SetPattern(const QString& pattern) = 0;
    // The folder of the file, folder and drive lists.
    virtual QString Folder() const = 0;
    virtual void SetFolder(const QString& folder) = 0;
    // The path box.
    virtual QString FileName() const = 0;
    virtual void SetFileName(const QString& text) = 0;
    // The prompt strip: a catalogue message.
    virtual void SetPrompt(int message) = 0;
    // Shows the confirm button of the script purpose.
    virtual void ShowHookConfirmButton() = 0;
    // Makes the picker visible and brings it to the front, without waiting.
    virtual void ShowAndRaise() = 0;
    virtual void Close() = 0;

    // The log-in script hooked in this installation, named with bye.cmd
    // once both are done.
    QString hookedLogInScript;
};

inline const QString kLogInScriptPattern = QStringLiteral("*.cmd");
inline const QString kByeScriptPattern = QStringLiteral("bye.cmd");
inline const QString kLogInScriptName = QStringLiteral("login.cmd");

enum class HookPhase { LogIn, Bye };

// What the exec lines start.
struct HookCommand {
    QString executable;    // absolute path
    QString settingsPath;  // absolute path; only the log-in line names it
};

// The line contains "online", as written.
bool IsOnlineLine(const QString& line);
// The line, lower-cased, contains "exec".
bool IsExecLine(const QString& line);
// An exec line that starts this program: the first word of its command,
// unquoted, has the base name "wendmark" or "wendmark.exe" in any case, or
// the executable's own name. A line that merely mentions the name does not
// count, so another program's line under /home/gwen stays.
bool IsHookLine(const QString& line, const QString& executableName);

// exec, a blank and the command in double quotes.
QString HookLine(HookPhase phase, const HookCommand& command);

// The script's lines after hooking, and whether the file is rewritten
// (a hook line is replaced) rather than lines appended.
struct HookedLines {
    QStringList lines;
    QStringList appended;
    bool rewritten = false;
};
HookedLines HookScriptLines(const QStringList& lines, HookPhase phase, const QString& hookLine,
                            const QString& executableName);

// Hooks one script file, in the script's own line ends and encoding. Lines
// only added at its end are appended; any other change (a hook line
// replaced, or a Windows ANSI script turned into UTF-8 to hold the path) is
// a rewrite: it first copies the script to its backup (oldlogin.cmd or
// oldbye.cmd beside it, under the script's link rule, with the script's
// mode, owner and group), then writes the whole new text to the scratch
// file beside it and renames that over the script in one step.
// False, with the file and what failed (the script, or its backup), when
// anything cannot be read or written; the script is then as it was.
[[nodiscard]] bool HookScriptFile(const QString& path, HookPhase phase, const HookCommand& command,
                                  FileError* error);

// Prepares the picker for choosing the log-in script and shows it.
void BeginDialerHookInstall(const QString& programFolder, ScriptPicker& picker);

// Hooks the script of the picker's phase; after the log-in script it goes on
// with bye.cmd beside it, or asks the user to locate it; after bye.cmd it
// closes the picker and names both scripts in a box. A log-in script that
// does not exist is named with what to do, a script that cannot be hooked
// with why, and the picker stays open.
void HookDialerScript(const InstallContext& run, ScriptPicker& picker,
                      const QString& executable = ProgramFilePath());

}  // namespace wendmark
