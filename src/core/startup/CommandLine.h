// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/common/DataVolume.h"
#include "core/common/RunMode.h"

namespace wendmark {

// What a command line asks for: the run mode, and the settings file and log
// file that its file arguments named (empty when none did).
struct CommandLine {
    RunMode mode = RunMode::Interactive;
    QString settingsFilePath;
    QString logFilePath;
    // The link of the session ("--link=IF") and the bytes it moved
    // ("--bytes=RECEIVED,SENT"), as the link hooks pass them; a value that
    // is not an interface name or two plain counts is left out.
    QString linkName;
    std::optional<DataVolume> linkBytes;
};

// The mode that the whole text names, if it is one of the switch forms.
std::optional<RunMode> SwitchMode(const QString& text);

// Completes a file argument: a bare name goes into the program folder, a
// name without an extension gets ".cfg", and one whose extension is neither
// ".cfg" nor ".log" has it replaced by ".cfg".
QString CompleteFileArgument(const QString& argument, const QString& programFolder);

// Reads the command line as the shell split it: an argument that is exactly
// one of the switch forms sets the mode; every other argument is one file
// argument, blanks and all, except the value forms "--link=" and "--bytes=". A file argument that
// exists sets the settings file (or the log file when it ends in ".log"); one that exists only with
// ".log" sets the log. A later argument wins over an earlier one of its kind.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& programFolder);

// The same with the lookup of files given: it returns the existing file
// that a path names, matched without regard to case, or the empty text.
using FindFile = std::function<QString(const QString& path)>;
CommandLine ParseCommandLine(const QStringList& arguments, const QString& programFolder,
                             const FindFile& findFile);

// Commands that print to standard output and end without any window. None
// of the switch forms begins with "--", so the forms keep their meaning.
enum class ConsoleCommand { Csv };

struct ConsoleRequest {
    ConsoleCommand command = ConsoleCommand::Csv;
    QStringList operands;
    // More operands than the command takes: it prints its usage instead.
    bool misused = false;
};

// The console command that the first argument names, if it names one.
std::optional<ConsoleRequest> ConsoleCommandOf(const QStringList& arguments);

}  // namespace wendmark
