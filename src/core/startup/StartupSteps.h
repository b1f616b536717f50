// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include "core/common/RunMode.h"
#include "core/startup/InformationSwitches.h"

namespace wendmark {

class Clock;
class LocaleFormats;
class MessageBoxes;
class MessageCatalogue;
struct Program;

// The start-up steps that the quiet and the windowed program share.

// The arguments as the shell split them, the program's name left out.
QStringList CommandLineArguments(int argc, char** argv);

// Prints what "--help" or "--version" asks for on standard output; the
// process's status.
int PrintInformation(int argc, char** argv, InformationSwitch which);

// Loads the program folder's message catalogue; false, after a box that
// speaks for itself, when there is none to load.
[[nodiscard]] bool LoadProgramCatalogue(const QString& programFolder, MessageBoxes& boxes,
                                        MessageCatalogue* messages);

// The time separator: the third character of the short time, unless it is
// a digit.
QString DetectTimeSeparator(const LocaleFormats& formats, const Clock& clock);

// Parses the command line into the program's mode, settings file and
// command-line log.
RunMode ReadCommandLine(Program& program, const QStringList& arguments);

// The session start, the session end and the timer mode.
constexpr bool IsSessionMode(RunMode mode) {
    return mode == RunMode::SessionStart || mode == RunMode::SessionEnd || mode == RunMode::Timer;
}

// The instance rules that a mode checks before it does anything. False,
// after a box, when the run is refused.
[[nodiscard]] bool ApplyInstanceRules(Program& program, RunMode mode);

// The session modes read their settings before the instance rules, which
// depend on the dialer type; then the rules. False, after a box, when the
// run is refused.
[[nodiscard]] bool PrepareSessionSettings(Program& program, RunMode mode);

}  // namespace wendmark
