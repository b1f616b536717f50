// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

namespace wendmark {

// The install methods in the order of the configuration dialog's buttons.
enum class InstallMethod { StartupItem, DialerScripts, None };

// The method of the first selected button (0, 1 or 2). With no button
// selected (-1) nothing is installed, and the message says so.
InstallMethod InstallMethodOfButton(int selectedButton);

// The message that tells the user what happens next.
int InstallMessageNumber(InstallMethod method);

}  // namespace wendmark
