// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/install/DialerHooks.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "core/common/Messages.h"
#include "core/install/CommandLineText.h"
#include "core/platform/Cp1252.h"
#include "core/platform/FileLookup.h"
#include "core/platform/FileOwner.h"

namespace wendmark {
namespace {

// The rewrite is built here, beside the script, so that the rename over the
// script stays on one file system.
const QString kScratchName = QStringLiteral("~endmark.tmp");
const QString kOnline = QStringLiteral("online");
const QString kExec = QStringLiteral("exec");

QString BaseName(const QString& path) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// The command of an exec line as the dialer reads it: the rest of the line
// after the word exec, without one pair of enclosing double quotes.
QString ExecCommandText(const QString& line) {
    const QString text = line.trimmed();
    const QString word = text.section(QLatin1Char(' '), 0, 0);
    if (word.compare(kExec, Qt::CaseInsensitive) != 0) {
        return {};
    }
    QString command = text.mid(word.size()).trimmed();
    if (command.size() >= 2 && command.startsWith(QLatin1Char('"')) &&
        command.endsWith(QLatin1Char('"'))) {
        command = command.mid(1, command.size() - 2);
    }
    return command;
}

QString BackupName(HookPhase phase) {
    return phase == HookPhase::LogIn ? QStringLiteral("oldlogin.cmd")
                                     : QStringLiteral("oldbye.cmd");
}

bool Fail(FileError* error, const QString& path, int message, const QString& reason = {}) {
    if (error) {
        *error = FileError{path, message, reason};
    }
    return false;
}

void ShowBox(const InstallContext& run, const QString& text,
             MessageIcon icon = MessageIcon::Critical) {
    run.boxes.Show(text, run.messages[kMsgProgramName], icon, MessageButtons::Ok);
}

// The picker stays open for another choice.
void KeepPicking(ScriptPicker& picker) {
    picker.ShowHookConfirmButton();
    picker.ShowAndRaise();
}

bool HoldsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

HookCommand CommandOf(const QString& settings, const QString& executable) {
    return HookCommand{QFileInfo(executable).absoluteFilePath(),
                       settings.isEmpty() ? QString() : QFileInfo(settings).absoluteFilePath()};
}

// The script's own line end: a script whose lines end in a bare LF keeps
// them so; any other gets CR LF, as the dialer's own scripts have.
QString LineEndOf(const QByteArray& bytes) {
    return bytes.contains('\n') && !bytes.contains("\r\n") ? QStringLiteral("\n")
                                                           : QStringLiteral("\r\n");
}

QString JoinedLines(const QStringList& lines, const QString& lineEnd) {
    return lines.isEmpty() ? QString() : lines.join(lineEnd) + lineEnd;
}

// The new text in the script's own encoding: a UTF-8 script stays UTF-8,
// any other is written as the program writes its text files.
QByteArray ScriptBytes(const QByteArray& old, const QString& text) {
    return !IsAscii(old) && IsValidUtf8(old) ? text.toUtf8() : EncodeText(text);
}

// The whole new text after appending, in the script's encoding.
QByteArray AppendedBytes(const QByteArray& old, const QStringList& appended) {
    const QString lineEnd = LineEndOf(old);
    const QString end = !old.isEmpty() && !old.endsWith('\n') ? lineEnd : QString();
    return ScriptBytes(old, DecodeText(old) + end + JoinedLines(appended, lineEnd));
}

// The old script goes to its backup beside it first: the backup is the only
// record of it. The backup follows the script's link rule and is never
// readable by more people than the script.
bool BackUp(const QString& path, HookPhase phase, const QByteArray& bytes, FileError* error) {
    const QString backup = QFileInfo(path).absolutePath() + QLatin1Char('/') + BackupName(phase);
    if (!LinksAreTrusted(backup)) {
        return Fail(error, backup, kMsgFileForeignLink);
    }
    return TakeModeAndOwnerOf(FollowLinks(backup), FollowLinks(path), error) &&
           ReplaceFileDurably(backup, bytes, error);
}

}  // namespace

bool IsOnlineLine(const QString& line) {
    return line.contains(kOnline);
}

bool IsExecLine(const QString& line) {
    return line.toLower().contains(kExec);
}

bool IsHookLine(const QString& line, const QString& executableName) {
    if (!IsExecLine(line)) {
        return false;
    }
    const QStringList words = SplitCommandLine(ExecCommandText(line));
    if (words.isEmpty()) {
        return false;
    }
    const QString name = BaseName(words.first());
    for (const QString& own :
         {QStringLiteral("wendmark"), QStringLiteral("wendmark.exe"), BaseName(executableName)}) {
        if (!own.isEmpty() && name.compare(own, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString HookLine(HookPhase phase, const HookCommand& command) {
    const QStringList words =
        phase == HookPhase::LogIn
            ? QStringList{command.executable, command.settingsPath, QStringLiteral("/s")}
            : QStringList{command.executable, QStringLiteral("/e")};
    return kExec + QStringLiteral(" \"") + JoinCommandLine(words) + QLatin1Char('"');
}

HookedLines HookScriptLines(const QStringList& lines, HookPhase phase, const QString& hookLine,
                            const QString& executableName) {
    bool hasOnline = false;
    qsizetype firstHook = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        hasOnline = hasOnline || IsOnlineLine(lines[i]);
        if (firstHook < 0 && IsHookLine(lines[i], executableName)) {
            firstHook = i;
        }
    }
    const bool addOnline = phase == HookPhase::LogIn && !hasOnline;
    HookedLines hooked;
    if (firstHook < 0) {
        if (addOnline) {
            hooked.appended.append(kOnline);
        }
        hooked.appended.append(hookLine);
        hooked.lines = lines + hooked.appended;
        return hooked;
    }
    hooked.rewritten = true;
    hooked.lines = lines;
    hooked.lines[firstHook] = hookLine;
    if (addOnline) {
        hooked.lines.prepend(kOnline);
    }
    return hooked;
}

bool HookScriptFile(const QString& path, HookPhase phase, const HookCommand& command,
                    FileError* error) {
    if (!LinksAreTrusted(path)) {
        return Fail(error, path, kMsgFileForeignLink);
    }
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error)) {
        return false;
    }
    const QStringList lines = SplitLines(DecodeText(bytes));
    const HookedLines hooked =
        HookScriptLines(lines, phase, HookLine(phase, command), FileNamePart(command.executable));
    const QByteArray newBytes =
        hooked.rewritten ? ScriptBytes(bytes, JoinedLines(hooked.lines, LineEndOf(bytes)))
                         : AppendedBytes(bytes, hooked.appended);
    // Lines only added at the end keep every byte before them.
    if (!hooked.rewritten && newBytes.startsWith(bytes)) {
        return AppendFileBytes(path, newBytes.mid(bytes.size()), error);
    }
    // A rename would replace a script that its owner made read-only.
    if (!QFileInfo(FollowLinks(path)).isWritable()) {
        return Fail(error, path, kMsgFileCannotWrite,
                    QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    return BackUp(path, phase, bytes, error) &&
           ReplaceFileDurably(path, newBytes, error, kScratchName);
}

void BeginDialerHookInstall(const QString& programFolder, ScriptPicker& picker) {
    picker.SetPattern(kLogInScriptPattern);
    picker.SetFolder(programFolder);
    picker.SetFileName(programFolder + QLatin1Char('/') + kLogInScriptName);
    picker.SetPrompt(kMsgChooseLogIn);
    picker.ShowHookConfirmButton();
    picker.ShowAndRaise();
}

void HookDialerScript(const InstallContext& run, ScriptPicker& picker, const QString& executable) {
    const HookPhase phase = picker.Pattern().compare(kByeScriptPattern, Qt::CaseInsensitive) == 0
                                ? HookPhase::Bye
                                : HookPhase::LogIn;
    QString script = picker.FileName();
    if (phase == HookPhase::Bye &&
        FileNamePart(script).compare(kByeScriptPattern, Qt::CaseInsensitive) != 0) {
        const QString folder = picker.Folder();
        script = FindFileIgnoringCase(folder + QLatin1Char('/') + kByeScriptPattern);
        if (script.isEmpty()) {
            picker.SetPrompt(kMsgFindByeScript);
            picker.SetFileName(folder);
            KeepPicking(picker);
            return;
        }
    }
    if (phase == HookPhase::LogIn && !QFileInfo::exists(script)) {
        ShowBox(run, script + QLatin1Char(' ') + run.messages[kMsgNoLogInScript],
                MessageIcon::Exclamation);
        KeepPicking(picker);
        return;
    }
    const HookCommand command = CommandOf(run.settingsFilePath, executable);
    FileError error;
    if (HoldsLineBreak(command.executable) || HoldsLineBreak(command.settingsPath)) {
        error = FileError{script, kMsgHookPathHasLineBreak, {}};
    } else {
        // `error` says what failed; it is told below.
        static_cast<void>(HookScriptFile(script, phase, command, &error));
    }
    if (error.failed()) {
        // A failed backup is told as what it means for the script.
        ShowBox(run, error.path == script
                         ? FileErrorText(error, run.messages)
                         : script + QLatin1Char(' ') + run.messages[kMsgScriptKeptBackupFailed] +
                               QLatin1Char(' ') + FileErrorText(error, run.messages));
        KeepPicking(picker);
        return;
    }
    if (phase == HookPhase::LogIn) {
        // bye.cmd belongs beside the log-in script the user chose, wherever
        // the picker showed when a path was typed.
        picker.hookedLogInScript = script;
        picker.SetFolder(QFileInfo(script).absolutePath());
        picker.SetPattern(kByeScriptPattern);
        HookDialerScript(run, picker, executable);
        return;
    }
    picker.Close();
    ShowBox(run,
            run.messages[kMsgScriptsHooked] + QLatin1Char('\n') + picker.hookedLogInScript +
                QLatin1Char('\n') + script,
            MessageIcon::Information);
}

}  // namespace wendmark
