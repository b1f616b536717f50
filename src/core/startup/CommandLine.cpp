// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/CommandLine.h"

#include <QStringList>

#include <array>
#include <utility>

#include "core/platform/FileLookup.h"
#include "core/platform/LinkCounters.h"
#include "core/platform/ProgramFolder.h"

namespace wendmark {
namespace {

// Turns the program's arguments into a run mode, file paths and link data, or into a console
// command. ParseCommandLine tries each argument as a switch, then as a value form, and at last as
// a file, and gathers what it finds in one CommandLine. ConsoleCommandOf is a separate question
// that looks for a command in the first argument alone. The tables below hold the accepted
// spellings, and files are looked up through a function that the caller can supply.
struct SwitchForms {
    RunMode mode;
    // Sized for the longest list, that of Help. Shorter lists leave null pointers at the end,
    // which SwitchMode has to skip; a longer list needs a larger size.
    std::array<const char*, 12> forms;
};

const SwitchForms kSwitches[] = {
    {RunMode::SessionStart, {"/s", "-s", "/S", "-S", "s", "S"}},
    {RunMode::SessionEnd, {"/e", "/E", "-E", "-e", "e", "E"}},
    {RunMode::Configure, {"/c", "/C", "-c", "-C", "c", "C"}},
    {RunMode::ViewLog, {"v", "/v", "V", "/V", "-v", "-V"}},
    {RunMode::History, {"h", "/h", "H", "/H", "-h", "-H"}},
    {RunMode::CostTest, {"t", "/t", "T", "/T", "-t", "-T"}},
    {RunMode::Statistics, {"=", "/=", "-="}},
    {RunMode::Help,
     {"?", "-?", "/?", "help", "/help", "-help", "HELP", "/HELP", "-HELP", "Help", "-Help",
      "/Help"}},
    {RunMode::Timer, {"w", "W", "/w", "/W", "-w", "-W"}},
};

struct ConsoleForm {
    const char* form;
    ConsoleCommand command;
    // More operands than this do not stop the command from being recognised; they mark the request
    // as misused.
    qsizetype mostOperands;
};

const ConsoleForm kConsoleCommands[] = {
    {"--csv", ConsoleCommand::Csv, 1},  // --csv [LOG]
};

// A value that fails the check changes nothing, so a good one from an earlier argument stays.
void ApplyLinkName(const QString& value, CommandLine& result) {
    if (IsInterfaceName(value)) {
        result.linkName = value;
    }
}

void ApplyLinkBytes(const QString& value, CommandLine& result) {
    if (const std::optional<DataVolume> bytes = ParseByteCounts(value)) {
        result.linkBytes = bytes;
    }
}

// Arguments that carry a value after "=". No file argument can begin with
// "--" and a "=" in the same way by accident of a dialer's script.
struct ValueForm {
    const char* prefix;
    void (*apply)(const QString& value, CommandLine& result);
};

const ValueForm kValueForms[] = {
    {"--link=", ApplyLinkName},
    {"--bytes=", ApplyLinkBytes},
};

// True means that the prefix matched, even if the value was then rejected. That keeps a malformed
// "--bytes=" from being looked up as a file.
bool ApplyValueForm(const QString& argument, CommandLine& result) {
    for (const ValueForm& entry : kValueForms) {
        const QLatin1String prefix(entry.prefix);
        if (argument.startsWith(prefix)) {
            entry.apply(argument.sliced(prefix.size()), result);
            return true;
        }
    }
    return false;
}

// Where the extension of a path begins: the first "." of its file name.
qsizetype ExtensionStart(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the search starts at 0. Starting after the last
    // slash keeps a dot in a folder name from counting as an extension.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    return path.indexOf(QLatin1Char('.'), nameStart);
}

// Cuts at the first dot of the name: "my.trip.txt" with ".cfg" becomes "my.cfg".
QString WithExtension(const QString& path, const QString& extension) {
    const qsizetype dot = ExtensionStart(path);
    return (dot < 0 ? path : path.left(dot)) + extension;
}

void ApplyFileArgument(const QString& argument, const QString& programFolder,
                       const FindFile& findFile, CommandLine& result) {
    const QString completed = CompleteFileArgument(argument, programFolder);
    const QString found = findFile(completed);
    if (found.isEmpty()) {
        // For "trip" the completed name is "trip.cfg"; only when that is not found is "trip.log"
        // tried. If neither exists, the argument leaves the result as it was.
        const QString log = findFile(WithExtension(completed, QStringLiteral(".log")));
        if (!log.isEmpty()) {
            result.logFilePath = log;
        }
    } else if (completed.endsWith(QLatin1String(".log"))) {
        result.logFilePath = found;
    } else {
        result.settingsFilePath = found;
    }
}

}  // namespace

std::optional<RunMode> SwitchMode(const QString& text) {
    if (text.isEmpty()) {
        return RunMode::Interactive;
    }
    for (const SwitchForms& entry : kSwitches) {
        for (const char* form : entry.forms) {
            if (form != nullptr && text == QLatin1String(form)) {
                return entry.mode;
            }
        }
    }
    return std::nullopt;
}

QString CompleteFileArgument(const QString& argument, const QString& programFolder) {
    // The folder is put in front before the extension is examined; ExtensionStart looks at the
    // file name alone, so the folder does not affect the result.
    QString path = PathInProgramFolder(argument, programFolder);
    if (ExtensionStart(path) < 0) {
        path += QStringLiteral(".cfg");
    }
    if (!path.endsWith(QLatin1String(".cfg")) && !path.endsWith(QLatin1String(".log"))) {
        path = WithExtension(path, QStringLiteral(".cfg"));
    }
    return path;
}

std::optional<ConsoleRequest> ConsoleCommandOf(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return std::nullopt;
    }
    for (const ConsoleForm& entry : kConsoleCommands) {
        if (arguments.first() == QLatin1String(entry.form)) {
            const QStringList operands = arguments.mid(1);
            // The operands are handed on as given, without the completion that file arguments get.
            return ConsoleRequest{entry.command, operands, operands.size() > entry.mostOperands};
        }
    }
    return std::nullopt;
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& programFolder) {
    return ParseCommandLine(arguments, programFolder, FindFileIgnoringCase);
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& programFolder,
                             const FindFile& findFile) {
    CommandLine result;
    for (const QString& argument : arguments) {
        // SwitchMode reads an empty text as Interactive, so an empty argument is kept from it;
        // otherwise it would undo a mode set by an earlier argument.
        const std::optional<RunMode> mode =
            argument.isEmpty() ? std::nullopt : SwitchMode(argument);
        // Switches come first, so a file named just "s" cannot be given by that bare name: it sets
        // the mode.
        if (mode) {
            result.mode = *mode;
        } else if (!argument.isEmpty() && !ApplyValueForm(argument, result)) {
            ApplyFileArgument(argument, programFolder, findFile, result);
        }
    }
    return result;
}

}  // namespace wendmark
