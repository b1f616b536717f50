// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/common/RunMode.h"

namespace wendmark {

class App;

// The windowed program's entry: loads the catalogue and the settings, reads
// the command line and runs the chosen mode. Returns the process's exit
// status.
int Main(int argc, char** argv);

// Everything a run does before its event loop: the catalogue, the window
// settings, the command line, the instance rules, the settings, the mode's
// own work, and the main window shown. Gives the status when the run has
// already ended.
std::optional<int> PrepareRun(App& app, const QStringList& arguments);

// Runs the mode's own work.
void DispatchMode(App& app, RunMode mode);

}  // namespace wendmark
