// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/QuietStartup.h"

#include <QCoreApplication>

#include <memory>
#include <optional>
#include <vector>

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/platform/Console.h"
#include "core/platform/Processes.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/QuietMessageBoxes.h"
#include "core/platform/RegistryProtocol.h"
#include "core/platform/RegistryServer.h"
#include "core/platform/TerminationSignal.h"
#include "core/session/SessionRoute.h"
#include "core/session/TimerMode.h"
#include "core/startup/ConsoleRun.h"
#include "core/startup/ProgramRun.h"
#include "core/startup/StartupSteps.h"
#include "core/startup/SystemServices.h"

namespace wendmark {
namespace {

// The timer window of a timer mode without a display, as the registry shows
// it: other processes find the watching instance by its title, and Alt+F4
// ends it as it would close the window.
class WindowlessTimer final : public RegistryWindows {
  public:
    explicit WindowlessTimer(ProgramRun& run) : run_(run) {}

    QStringList VisibleTitles() override { return {run_.program.TimerWindowTitle()}; }

    void AnswerWindowRequest(const QStringList& fields, Answer answer) override {
        if (fields[1] != run_.program.TimerWindowTitle()) {
            answer({QLatin1String(registry::kNoWindow)});
            return;
        }
        if (fields[0] != QLatin1String(registry::kKeys)) {
            answer({QLatin1String(registry::kNoControl)});
            return;
        }
        answer({QLatin1String(registry::kOk)});
        if (fields.mid(2).contains(QStringLiteral("Alt+F4"))) {
            run_.SaveWindowSettingsAndEnd();
        }
    }

  private:
    ProgramRun& run_;
};

struct QuietOutcome {
    int status = 0;
    bool handOver = false;
};

// A run that needs a window: the windowed program's when a display can be
// had; otherwise it says on standard error why it cannot go on, and fails.
// `subject` (a path) comes before the message when the message is about it.
QuietOutcome NeedsWindow(const MessageCatalogue& messages, bool display, int message,
                         const QString& subject = {}) {
    if (display) {
        return {0, true};
    }
    const QString about = subject.isEmpty() ? QString() : subject + QLatin1Char(' ');
    WriteNote(messages[kMsgProgramName] + QStringLiteral(": ") + about + messages[message]);
    return {1, false};
}

// With a display, a session whose settings show a window is the windowed
// program's.
bool ShowsWindows(const SettingsRecord& settings, RunMode mode) {
    const SessionDisplays displays = DisplaysOf(settings);
    switch (mode) {
        case RunMode::SessionStart:
            return displays.liveDisplays || displays.startMessage;
        case RunMode::SessionEnd:
            return displays.endMessage;
        default:
            return true;
    }
}

void DispatchQuietMode(ProgramRun& run, RunMode mode) {
    switch (mode) {
        case RunMode::SessionStart:
            StartSession(run);
            break;
        case RunMode::SessionEnd:
            CloseSessionInstance(run);
            QCoreApplication::processEvents();
            EndSession(run);
            break;
        default:
            RunTimerMode(run);
            break;
    }
}

QuietOutcome RunQuiet(int argc, char** argv, bool display) {
    SystemServices services;
    QuietMessageBoxes boxes(display);
    Program program = services.MakeProgram(boxes);
    ProgramRun run(program);
    // Every box ends the run; with a display the windowed program shows it.
    const auto refused = [&boxes] { return QuietOutcome{1, boxes.HandOverWanted()}; };

    if (!LoadProgramCatalogue(program.programFolder, program.boxes, &program.messages)) {
        return refused();
    }
    program.timeSeparator = DetectTimeSeparator(program.formats, program.clock);
    LoadWindowSettings(program.windowFile());
    const RunMode mode = ReadCommandLine(program, CommandLineArguments(argc, argv));
    if (!IsSessionMode(mode)) {
        return NeedsWindow(program.messages, display, kMsgNoDisplayWindow);
    }
    const bool firstRun = program.configurationProblem;
    if (!firstRun && !PrepareSessionSettings(program, mode)) {
        return refused();
    }
    // A first run, or a settings file that is missing or cannot be read, go
    // to the configuration: no session is priced at made-up rates.
    if (firstRun) {
        return NeedsWindow(program.messages, display, kMsgNoDisplayConfiguration);
    }
    if (program.configurationProblem) {
        return NeedsWindow(program.messages, display, kMsgNoDisplaySettingsFile,
                           program.settings.SettingsFilePath);
    }
    if (display && ShowsWindows(program.settings, mode)) {
        return {0, true};
    }

    // The instance check of other processes sees this one; without a display
    // the timer mode stands in for its timer window.
    WindowlessTimer timer(run);
    RegistryServer registry(QLatin1String(registry::kWendmarkProgram),
                            mode == RunMode::Timer ? &timer : nullptr);
    // Without its socket the run still records the session; the reason has
    // gone to standard error.
    static_cast<void>(registry.Start());
    const TerminationSignal termination([&run] { run.SaveWindowSettingsAndEnd(); });

    DispatchQuietMode(run, mode);
    if (boxes.HandOverWanted()) {
        return refused();
    }
    if (run.endStatus()) {
        return {*run.endStatus(), false};
    }
    run.EventLoopStarting();
    const int status = QCoreApplication::exec();
    return {run.endStatus().value_or(status), false};
}

}  // namespace

int QuietMain(int argc, char** argv) {
    if (const std::optional<InformationSwitch> which =
            InformationSwitchOf(CommandLineArguments(argc, argv))) {
        return PrintInformation(argc, argv, *which);
    }
    if (const std::optional<int> status = RunConsoleCommand(argc, argv)) {
        return *status;
    }
    const bool display = DisplayAvailable();
    // The caller's arguments as they came, for the windowed program.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    QString windowed;
    {
        QCoreApplication application(argc, argv);
        const QuietOutcome outcome = RunQuiet(argc, argv, display);
        if (!outcome.handOver) {
            return outcome.status;
        }
        windowed = WindowedProgramFilePath();
    }
    // Everything of this run is closed and its socket removed; the windowed
    // program takes over the process, so the pid stays the one the caller
    // knows.
    ReplaceProcess(windowed, arguments.data());
    return 1;
}

}  // namespace wendmark
