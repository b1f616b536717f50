#include "startup/Startup.h"

#include <QApplication>
#include <QCursor>

#include <cstdio>

#include "common/Messages.h"
#include "config/ConfigurationDialog.h"
#include "config/Settings.h"
#include "log/LogViewer.h"
#include "platform/FileLookup.h"
#include "platform/MessageBoxDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Ras.h"
#include "platform/SoundEffects.h"
#include "platform/SystemTray.h"
#include "platform/WindowPlatform.h"
#include "platform/WindowRegistry.h"
#include "session/SessionRoute.h"
#include "session/TimerMode.h"
#include "startup/App.h"
#include "startup/CommandLine.h"
#include "startup/InformationSwitches.h"
#include "startup/SplashWindow.h"
#include "startup/WindowSettingsFile.h"
#include "ui/MainWindow.h"

namespace wendmark {
namespace {

// Without its catalogue the program has no texts at all, so this one box
// speaks for itself.
QString CatalogueFailureText(const QString& path, CatalogueProblem problem) {
    const QString why = problem == CatalogueProblem::Missing
                            ? QStringLiteral("is missing or cannot be read")
                            : QStringLiteral("has no empty line after its header");
    return QStringLiteral("Wendmark cannot start: its message file %1 %2.").arg(path, why);
}

void ShowCatalogueFailure(MessageBoxes& boxes, const QString& path, CatalogueProblem problem) {
    boxes.Show(CatalogueFailureText(path, problem), QStringLiteral("Wendmark"),
               MessageIcon::Critical, MessageButtons::Ok);
}

void DetectTimeSeparator(Program& program) {
    const QString shortTime = program.formats->ShortTime(program.clock->Now().time());
    program.timeSeparator.clear();
    if (shortTime.size() > 2 && !shortTime.at(2).isDigit()) {
        program.timeSeparator = shortTime.at(2);
    }
}

// The instance rules that a mode checks before it does anything. False when
// the run is refused.
bool ApplyInstanceRules(App& app, RunMode mode) {
    Program& program = app.program;
    const MessageCatalogue& m = program.messages;
    WindowLookup& windows = *program.windowLookup;
    if (mode == RunMode::SessionStart && windows.AnotherInstanceRunning() &&
        !program.UsesDialUpNetworking() && windows.WindowExists(program.TimerWindowTitle())) {
        program.boxes->Show(m[kMsgOtherSessionRunning], m[kMsgProgramName],
                            MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    if (mode == RunMode::Configure && windows.AnotherInstanceRunning()) {
        program.boxes->Show(m[kMsgConfigureWhileRunning], m[kMsgConfigurationTitle],
                            MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    return true;
}

// Checks that the settings file exists, reads it and, for the modes that
// show the main window, fills the window from it.
void PrepareInteractiveSettings(App& app, RunMode mode) {
    Program& program = app.program;
    LoadProgramSettings(program);
    if (FindFileIgnoringCase(program.settings.SettingsFilePath).isEmpty()) {
        program.configurationProblem = true;
    }
    if (mode == RunMode::ViewLog) {
        return;
    }
    MainWindow& window = app.mainWindow();
    // The texts, the caption and the log file, also when the settings file
    // was not found: the window then looks as it does on the first run.
    window.PrepareMainWindow();
    if (program.configurationProblem) {
        // Only the configuration, which can put the settings right, is offered.
        window.DisableDialogButtons();
        window.SetConfigurationButtonEnabled(!app.configurationDialogOpen());
    }
    if (program.windowLookup->WindowExists(program.TimerWindowTitle()) &&
        !program.UsesDialUpNetworking()) {
        window.SetConfigurationButtonEnabled(false);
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
    OpenConfigurationDialog(app, 0, ConfigurationStart::Pages);
    window.show();
    app.ShowHelp();
}

bool ShowsMainWindow(RunMode mode) {
    return !IsQuietMode(mode);
}

}  // namespace

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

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
    const QString cataloguePath =
        FindResource(program.programFolder, QLatin1String(kCatalogueFileName));
    CatalogueLoad catalogue = LoadMessageCatalogue(cataloguePath);
    if (catalogue.problem != CatalogueProblem::None) {
        ShowCatalogueFailure(*program.boxes, cataloguePath, catalogue.problem);
        return 1;
    }
    program.messages = catalogue.catalogue;
    DetectTimeSeparator(program);
    LoadWindowSettings(program);
    program.windows.positionsKnown = PlatformPlacesWindows();

    const CommandLine commandLine = ParseCommandLine(arguments, program.programFolder);
    const RunMode mode = commandLine.mode;
    program.mode = mode;
    if (!commandLine.settingsFilePath.isEmpty()) {
        program.settings.SettingsFilePath = commandLine.settingsFilePath;
    }
    program.commandLineLogPath = commandLine.logFilePath;
    // The session modes read their settings before the instance rules, which
    // depend on the dialer type.
    const bool sessionMode =
        mode == RunMode::SessionStart || mode == RunMode::SessionEnd || mode == RunMode::Timer;
    if (sessionMode && !program.configurationProblem) {
        LoadProgramSettings(program);
    }
    if (!ApplyInstanceRules(app, mode)) {
        return 1;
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
int PrintInformation(int argc, char** argv, InformationSwitch which) {
    QCoreApplication application(argc, argv);
    const QString cataloguePath =
        FindResource(DetectProgramFolder(), QLatin1String(kCatalogueFileName));
    const CatalogueLoad catalogue = LoadMessageCatalogue(cataloguePath);
    if (catalogue.problem != CatalogueProblem::None) {
        std::fprintf(stderr, "wendmark: %s\n",
                     qUtf8Printable(CatalogueFailureText(cataloguePath, catalogue.problem)));
        return 1;
    }
    std::fputs(qUtf8Printable(InformationText(which, catalogue.catalogue)), stdout);
    return 0;
}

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
    RegistryClient windowLookup;
    SystemClock clock;
    const LocaleFormats formats;
    MessageBoxDialogs boxes;
    SoundEffects sounds;
    SystemTray tray;
    const std::unique_ptr<DialUpLinks> links = OpenDialUpLinks();

    Program program;
    program.programFolder = DetectProgramFolder();
    program.clock = &clock;
    program.formats = &formats;
    program.boxes = &boxes;
    program.windowLookup = &windowLookup;
    program.sounds = &sounds;
    program.links = links.get();
    App app(program);
    app.SetTray(&tray);
    if (const std::optional<int> ended = PrepareRun(app, CommandLineArguments(argc, argv))) {
        return *ended;
    }
    app.EventLoopStarting();
    const int status = QApplication::exec();
    return app.endStatus().value_or(status);
}

}  // namespace wendmark
