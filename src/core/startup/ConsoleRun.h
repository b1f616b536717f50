// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <optional>

namespace wendmark {

// Runs a console command (`--csv [LOG]`) when the command line begins with
// one: QtCore only, no window, no display and no hand-over to the windowed
// program; its output on standard output, its complaints on standard error. Nothing when the
// command line asks for the program's windows; its exit status otherwise.
std::optional<int> RunConsoleCommand(int argc, char** argv);

}  // namespace wendmark
