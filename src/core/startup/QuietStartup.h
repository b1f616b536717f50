// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

namespace wendmark {

// The entry of "wendmark", the program as every caller runs it. It handles
// the quiet routes itself, in a process of QtCore and the sound library
// only: a session start or end that shows nothing, and, without a
// display, every session start, end and timer mode (each window taken as
// accepted at once). Any run that needs a window, or a message box while a
// display can be had, is handed to the windowed program beside it with the
// same arguments, in the same process. Returns the exit status.
int QuietMain(int argc, char** argv);

}  // namespace wendmark
