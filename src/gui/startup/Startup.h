#pragma once

#include <QString>

#include "common/RunMode.h"

namespace wendmark {

class App;

// The process entry: loads the catalogue and the settings, reads the command
// line and runs the chosen mode. Returns the process's exit status.
int Main(int argc, char** argv);

// Runs the mode's own work.
void DispatchMode(App& app, RunMode mode);

// The command line text: the arguments joined by single spaces.
QString CommandLineText(int argc, char** argv);

}  // namespace wendmark
