// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <functional>

#include "core/install/InstallContext.h"
#include "core/install/InstallMethod.h"

namespace wendmark {

class MessageCatalogue;
class InstallMessage;

// What the install methods do; the configuration dialog's button uses the
// real ones (MakeInstallActions), tests their own.
struct InstallActions {
    std::function<void()> installStartupItem;
    // Opens the file picker for the dialer scripts.
    std::function<void()> beginDialerHookInstall;
};

// Runs the method's action, then shows the install message on top of
// whatever the action opened.
InstallMessage* RunInstallMethod(const MessageCatalogue& messages, InstallMethod method,
                                 const InstallActions& actions);

// The actions of a real run: the StartUp item through Program Manager's
// side of the conversation (the desktop's autostart folder), with the
// hourglass while it runs and the timer started as a process of its own;
// the dialer scripts through the file picker.
InstallActions MakeInstallActions(InstallContext context);

}  // namespace wendmark
