// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/startup/Startup.h"

#include <QApplication>
#include <QCursor>

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/config/Settings.h"
#include "core/session/SessionRoute.h"
#include "core/session/TimerMode.h"
#include "core/startup/InformationSwitches.h"
#include "core/startup/StartupSteps.h"
#include "core/startup/SystemServices.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/LogViewer.h"
#include "gui/platform/MessageBoxDialogs.h"
#include "gui/platform/SystemTray.h"
#include "gui/platform/WindowPlatform.h"
#include "gui/platform/WindowRegistry.h"
#include "gui/startup/App.h"
#include "gui/startup/SplashWindow.h"
#include "gui/ui/MainWindow.h"

namespace wendmark {
namespace {

// Checks that the settings file exists, reads it and, for the modes that
// show the main window, fills the window from it.
void PrepareInteractiveSettings(App& app, RunMode mode) {
    Program& program = app.program;
    LoadProgramSettings(program);
    if (mode == RunMode::ViewLog) {
        return;
    }
    MainWindow& window = app.mainWindow();
    // The texts, the caption and the log file, also when the settings file
    // was not found: the window then looks as it does on the first run.
    // Showing the log file sets the buttons, the configuration's off beside
    // a session instance that holds the settings: the other processes are
    // asked once.
    window.PrepareMainWindow();
    if (program.configurationProblem) {
        // Only the configuration, which can put the settings right, is offered.
        window.OfferOnlyConfiguration();
    }
}

// A first run, or settings that cannot be found: start afresh in the
// configuration dialog, with the help beside it.
void TakeConfigurationPath(App& app) {
    Program& program = app.program;
    ResetSettings(program.settings, program.programFolder);
    MainWindow& window = app.mainWindow();
    window.PlaceAtSavedPosition();
    window.PrepareMainWindow();
    window.DisableDialogButtons();
    QWidget* dialog = OpenConfigurationDialog(app, 0, ConfigurationStart::Pages);
    window.show();
    app.ShowHelpBeside(*dialog);
}

bool ShowsMainWindow(RunMode mode) {
    return !IsQuietMode(mode);
}

// The windows go with the run's objects, once the desktop is done with them.
int EndOfRun(int status) {
    LetLastFramesArrive();
    return status;
}

}  // namespace

void DispatchMode(App& app, RunMode mode) {
    if (ShowsMainWindow(mode)) {
        app.mainWindow().PlaceAtSavedPosition();
    }
    switch (mode) {
        case RunMode::SessionStart:
            StartSession(app);
            break;
        case RunMode::SessionEnd:
            CloseSessionInstance(app);
            QCoreApplication::processEvents();
            EndSession(app);
            break;
        case RunMode::ViewLog:
            OpenLogViewer(app);
            break;
        case RunMode::History:
            app.mainWindow().OpenHistoryPanel();
            break;
        case RunMode::Configure:
            app.mainWindow().SetConfigurationButtonEnabled(false);
            app.mainWindow().SetCostTestButtonEnabled(false);
            OpenConfigurationDialog(app, kMsgConfiguration, ConfigurationStart::WelcomePage);
            break;
        case RunMode::CostTest:
            app.mainWindow().OpenCostTestPanel();
            break;
        case RunMode::Statistics:
            app.mainWindow().OpenStatisticsPanel();
            break;
        case RunMode::Help:
            app.ShowHelp();
            break;
        case RunMode::Timer:
            RunTimerMode(app);
            break;
        case RunMode::Interactive:
            break;
    }
}

std::optional<int> PrepareRun(App& app, const QStringList& arguments) {
    Program& program = app.program;
    if (!LoadProgramCatalogue(program.programFolder, program.boxes, &program.messages)) {
        return 1;
    }
    program.timeSeparator = DetectTimeSeparator(program.formats, program.clock);
    LoadWindowSettings(program.windowFile());
    program.windows.positionsKnown = PlatformPlacesWindows();
    const RunMode mode = ReadCommandLine(program, arguments);
    const bool sessionMode = IsSessionMode(mode);
    if (!PrepareSessionSettings(program, mode)) {
        return 1;
    }

    if (ShowsMainWindow(mode) || program.configurationProblem) {
        StartDrawingMainWindowPicture();
    }
    std::unique_ptr<SplashWindow> splash;
    if (!IsQuietMode(mode) || program.configurationProblem) {
        splash = std::make_unique<SplashWindow>(program.messages);
        splash->ShowNow();
    }

    if (program.configurationProblem) {
        TakeConfigurationPath(app);
    } else {
        if (!sessionMode) {
            PrepareInteractiveSettings(app, mode);
        }
        DispatchMode(app, mode);
    }

    splash.reset();
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    if (app.endStatus()) {
        return app.endStatus();
    }
    if (ShowsMainWindow(mode)) {
        app.mainWindow().show();
    }
    return std::nullopt;
}

// "--help" and "--version" print and end, with no window and no display.
int Main(int argc, char** argv) {
    if (const std::optional<InformationSwitch> which =
            InformationSwitchOf(CommandLineArguments(argc, argv))) {
        return PrintInformation(argc, argv, *which);
    }
    const std::unique_ptr<QApplication> application = MakeApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();

    WindowRegistry registry(QStringLiteral("wendmark"));
    registry.Start();
    SystemServices services;
    MessageBoxDialogs boxes;
    SystemTray tray;
    Program program = services.MakeProgram(boxes);
    App app(program);
    app.SetTray(&tray);
    if (const std::optional<int> ended = PrepareRun(app, CommandLineArguments(argc, argv))) {
        return EndOfRun(*ended);
    }
    app.EventLoopStarting();
    const int status = QApplication::exec();
    return EndOfRun(app.endStatus().value_or(status));
}

}  // namespace wendmark
