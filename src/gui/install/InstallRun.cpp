// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/install/InstallRun.h"

#include <QApplication>

#include <memory>

#include "core/install/DialerHooks.h"
#include "core/install/StartupItem.h"
#include "core/platform/Processes.h"
#include "core/platform/ProgramManager.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/install/BrowserScriptPicker.h"
#include "gui/install/InstallMessage.h"

namespace wendmark {

InstallMessage* RunInstallMethod(const MessageCatalogue& messages, InstallMethod method,
                                 const InstallActions& actions) {
    if (method == InstallMethod::StartupItem && actions.installStartupItem) {
        actions.installStartupItem();
    } else if (method == InstallMethod::DialerScripts && actions.beginDialerHookInstall) {
        actions.beginDialerHookInstall();
    }
    return ShowInstallMessage(messages, messages[InstallMessageNumber(method)]);
}

InstallActions MakeInstallActions(InstallContext context) {
    InstallActions actions;
    actions.installStartupItem = [context] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ProgramManagerConversation progman(AutostartFolder());
        InstallStartupItem(context, progman, &StartProgram);
        QApplication::restoreOverrideCursor();
    };
    actions.beginDialerHookInstall = [context] {
        // One installation at a time: pressing Install again while its
        // picker is open brings that picker to the front rather than
        // opening a second one behind the dialog.
        static std::weak_ptr<BrowserScriptPicker> running;
        if (const auto open = running.lock(); open && open->OpenPicker()) {
            open->ShowAndRaise();
            return;
        }
        // The pickers of the installation keep it alive.
        const auto picker = std::make_shared<BrowserScriptPicker>(context);
        running = picker;
        BeginDialerHookInstall(context.programFolder, *picker);
    };
    return actions;
}

// The configuration dialog's install button.
void RunInstallMethod(const InstallContext& context, int installOption) {
    RunInstallMethod(context.messages, InstallMethodOfButton(installOption),
                     MakeInstallActions(context));
}

}  // namespace wendmark
