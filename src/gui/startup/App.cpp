#include "startup/App.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "common/Messages.h"
#include "platform/Help.h"
#include "startup/WindowSettingsFile.h"
#include "ui/MainWindow.h"

namespace wendmark {

App::App(Program& program) : program(program) {}

App::~App() = default;

MainWindow& App::mainWindow() {
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<MainWindow>(*this);
    }
    return *mainWindow_;
}

void App::CloseTimerWindow() {
    if (program.windowLookup) {
        program.windowLookup->SendKeys(program.TimerWindowTitle(), {QStringLiteral("Alt+F4")});
    }
}

void App::ShowHelp() {
    OpenHelp(program.programFolder, 1);
}

void App::QuitProgram() {
    if (watchWindow && watchWindow->isVisible()) {
        watchWindow->close();
    }
    if (configurationChanged) {
        const MessageAnswer answer = program.boxes->Show(
            program.messages[kMsgConfigurationChanged], program.messages[kMsgProgramName],
            MessageIcon::Question, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes && saveConfigurationAs) {
            saveConfigurationAs();
        }
        if (answer != MessageAnswer::No) {
            return;
        }
        SaveWindowSettingsAndEnd();
    }
    if (program.configurationProblem) {
        EndProgram();
    }
    SaveWindowSettingsAndEnd();
}

void App::EndProgram(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

void App::SaveWindowSettingsAndEnd(int status) {
    SaveWindowSettings(program);
    EndProgram(status);
}

}  // namespace wendmark
