// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

namespace wendmark {

class WindowHost;
class LogView;

// Opens the log viewer on the log file, or shows the configured log again
// in the viewer already open. Closing a viewer that the show-log start
// opened ends the program.
LogView* OpenLogViewer(WindowHost& host, LogView* open = nullptr);

}  // namespace wendmark
