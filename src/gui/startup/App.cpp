// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/startup/App.h"

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/session/WatchPlacement.h"
#include "gui/platform/Help.h"
#include "gui/platform/WindowPlatform.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionWindowSteps.h"
#include "gui/session/TimerWindow.h"
#include "gui/session/WatchWindow.h"
#include "gui/ui/MainWindow.h"

namespace wendmark {

// Holds the parts of one windowed run and makes the main window, the session and the help window
// only when first asked for. Code that must not bring up a main window asks existingMainWindow()
// instead, which gives null until there is one. Requests to close the timer, show help or quit
// arrive here and go on to a window of this process or to ProgramRun. The session's window steps
// are made with the object and outlive the windows, which the destructor takes down first.
App::App(Program& program)
    : ProgramRun(program),
      SessionHost(program),
      sessionWindowSteps_(std::make_unique<SessionWindowSteps>(*this)) {
    SetSessionWindows(sessionWindowSteps_.get());
}

// The session's windows refer to the main window's process state, so they
// go first.
App::~App() {
    // Reset by hand because the members' own reverse order would destroy sessionWindowSteps_
    // before the session and its windows.
    helpWindow_.reset();
    session_.reset();
    mainWindow_.reset();
}

void App::ReportFailure(const QString& text) {
    program.boxes.Show(text, program.messages[kMsgProgramName], MessageIcon::Critical,
                       MessageButtons::Ok);
}

MainWindow& App::mainWindow() {
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<MainWindow>(*this);
    }
    return *mainWindow_;
}

MainWindowView& App::mainWindowView() {
    return mainWindow();
}

MainWindowView* App::existingMainWindow() {
    return mainWindow_.get();
}

SessionInstance& App::session() {
    if (!session_) {
        session_ = std::make_unique<SessionInstance>(*this);
    }
    return *session_;
}

void App::CloseTimerWindow() {
    // The registry answers other processes only: this process's own timer
    // window is closed here.
    if (session_ && session_->ExistingTimer() != nullptr) {
        session_->ExistingTimer()->close();
        return;
    }
    ProgramRun::CloseTimerWindow();
}

HelpWindow& App::OwnHelpWindow() {
    if (!helpWindow_) {
        helpWindow_ = std::make_unique<HelpWindow>(program.messages[kMsgProgramName] +
                                                   QLatin1Char(' ') + program.messages[kMsgHelp]);
    }
    return *helpWindow_;
}

void App::ShowHelp(int context) {
    OpenHelp(HelpAddress(program.programFolder, context), &helpRequests_,
             [this](const QUrl& page) { OwnHelpWindow().ShowPage(page); });
}

void App::ShowHelpBeside(QWidget& window) {
    constexpr int kNarrowestHelp = 320;  // pixels: a help line of a few words
    HelpWindow& help = OwnHelpWindow();
    const QRect frame = window.frameGeometry();
    // Frame sizes go in, so the places that come back are outer ones, borders and title bar
    // included.
    const SideBySide placed = PlaceSideBySide(frame, help.frameGeometry().size(),
                                              AvailableScreenArea(frame), kNarrowestHelp);
    window.move(placed.window.topLeft());
    help.move(placed.beside.topLeft());
    // resize() takes the size without the frame, so the frame's share is taken off: for 400 x 500
    // outside and a frame adding 8 x 30, the help gets 392 x 470.
    help.resize(placed.beside.size() - (help.frameGeometry().size() - help.size()));
    help.ShowPage(HelpAddress(program.programFolder, 1));
    window.raise();
    window.activateWindow();
}

void App::QuitProgram() {
    // Closed before the question below, so the watch is gone even when the answer is Cancel.
    if (session_ && session_->Watch() != nullptr && session_->Watch()->isVisible()) {
        session_->Watch()->close();
    }
    if (configurationChanged_) {
        const MessageAnswer answer = program.boxes.Show(
            program.messages[kMsgConfigurationChanged], program.messages[kMsgProgramName],
            MessageIcon::Question, MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Yes && saveConfigurationAs_) {
            saveConfigurationAs_();
        }
        // Yes only calls the stored save function and Cancel does nothing; No alone ends the run
        // from here.
        if (answer == MessageAnswer::No) {
            SaveWindowSettingsAndEnd();
        }
        return;
    }
    // With a configuration problem the run ends without saving the window settings.
    if (program.configurationProblem) {
        EndProgram();
        return;
    }
    SaveWindowSettingsAndEnd();
}

}  // namespace wendmark
