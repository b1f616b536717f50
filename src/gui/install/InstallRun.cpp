#include "install/InstallRun.h"

#include <QApplication>

#include "common/Program.h"
#include "install/DialerHooks.h"
#include "install/InstallMessage.h"
#include "install/StartupItem.h"
#include "platform/Processes.h"
#include "platform/ProgramManager.h"

namespace wendmark {

InstallMessage* RunInstallMethod(const Program& program, InstallMethod method,
                                 const InstallActions& actions) {
    if (method == InstallMethod::StartupItem && actions.installStartupItem) {
        actions.installStartupItem();
    } else if (method == InstallMethod::DialerScripts && actions.beginDialerHookInstall) {
        actions.beginDialerHookInstall();
    }
    return ShowInstallMessage(program.messages, program.messages[InstallMessageNumber(method)]);
}

InstallActions MakeInstallActions(const Program& program,
                                  std::function<ScriptPicker&()> openPicker) {
    InstallActions actions;
    actions.installStartupItem = [&program] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ProgramManagerConversation progman(AutostartFolder());
        InstallStartupItem(program, progman, &StartProgram);
        QApplication::restoreOverrideCursor();
    };
    actions.beginDialerHookInstall = [&program, openPicker = std::move(openPicker)] {
        BeginDialerHookInstall(program, openPicker());
    };
    return actions;
}

}  // namespace wendmark
