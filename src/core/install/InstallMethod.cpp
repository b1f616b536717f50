// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/install/InstallMethod.h"

#include "core/common/Messages.h"

namespace wendmark {

InstallMethod InstallMethodOfButton(int selectedButton) {
    switch (selectedButton) {
        case 0:
            return InstallMethod::StartupItem;
        case 1:
            return InstallMethod::DialerScripts;
        // Button 2 arrives here, and so does -1 or any other number, so every int has a method.
        default:
            return InstallMethod::None;
    }
}

int InstallMessageNumber(InstallMethod method) {
    switch (method) {
        case InstallMethod::StartupItem:
            return kMsgInstallTimer;
        case InstallMethod::DialerScripts:
            return kMsgInstallScripts;
        // With no default case, a compiler can warn about a method added without a message; the
        // return below serves None.
        case InstallMethod::None:
            break;
    }
    return kMsgInstallNone;
}

}  // namespace wendmark
