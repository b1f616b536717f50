// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/StartupSteps.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "core/common/Program.h"
#include "core/config/Settings.h"
#include "core/platform/ProgramFolder.h"
#include "core/startup/CommandLine.h"

namespace wendmark {
namespace {

// Without its catalogue the program has no texts at all, so this one text
// speaks for itself.
QString CatalogueFailureText(const QString& path, CatalogueProblem problem) {
    const QString why = problem == CatalogueProblem::Missing
                            ? QStringLiteral("is missing or cannot be read")
                            : QStringLiteral("has no empty line after its header");
    // Both values go in with one arg() call, so a "%2" inside the path is kept as it is and not
    // taken for the second placeholder.
    return QStringLiteral("Wendmark cannot start: its message file %1 %2.").arg(path, why);
}

void ShowCatalogueFailure(MessageBoxes& boxes, const QString& path, CatalogueProblem problem) {
    // The title is a literal because kMsgProgramName can only be read from the catalogue that has
    // just failed to load.
    boxes.Show(CatalogueFailureText(path, problem), QStringLiteral("Wendmark"),
               MessageIcon::Critical, MessageButtons::Ok);
}

}  // namespace

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program's name; an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int PrintInformation(int argc, char** argv, InformationSwitch which) {
    // Qt allows one application object at a time, so a caller must come here before it makes its
    // own, as QuietMain does.
    QCoreApplication application(argc, argv);
    const QString cataloguePath =
        FindResource(DetectProgramFolder(), QLatin1String(kCatalogueFileName));
    const CatalogueLoad catalogue = LoadMessageCatalogue(cataloguePath);
    if (catalogue.problem != CatalogueProblem::None) {
        // A failure goes to standard error with status 1, so a script that reads standard output
        // never takes it for the answer.
        std::fprintf(stderr, "wendmark: %s\n",
                     qUtf8Printable(CatalogueFailureText(cataloguePath, catalogue.problem)));
        return 1;
    }
    std::fputs(qUtf8Printable(InformationText(which, catalogue.catalogue)), stdout);
    return 0;
}

bool LoadProgramCatalogue(const QString& programFolder, MessageBoxes& boxes,
                          MessageCatalogue* messages) {
    const QString path = FindResource(programFolder, QLatin1String(kCatalogueFileName));
    const CatalogueLoad catalogue = LoadMessageCatalogue(path);
    // On failure *messages is left untouched, and the caller must not go on to use it for texts.
    if (catalogue.problem != CatalogueProblem::None) {
        ShowCatalogueFailure(boxes, path, catalogue.problem);
        return false;
    }
    *messages = catalogue.catalogue;
    return true;
}

QString DetectTimeSeparator(const LocaleFormats& formats, const Clock& clock) {
    const QString shortTime = formats.ShortTime(clock.Now().time());
    // "14:05" gives ":". "9:05" has the digit 0 in third place and gives an empty string, as does
    // a text of two characters or fewer; the size test keeps at(2) in range.
    return shortTime.size() > 2 && !shortTime.at(2).isDigit() ? QString(shortTime.at(2))
                                                              : QString();
}

RunMode ReadCommandLine(Program& program, const QStringList& arguments) {
    const CommandLine commandLine = ParseCommandLine(arguments, program.programFolder);
    program.mode = commandLine.mode;
    // Without a settings file on the command line, the path already in the record stays. The log,
    // link and bytes below are overwritten even when the command line gave none.
    if (!commandLine.settingsFilePath.isEmpty()) {
        program.settings.SettingsFilePath = commandLine.settingsFilePath;
    }
    program.commandLineLogPath = commandLine.logFilePath;
    program.commandLineLink = commandLine.linkName;
    program.commandLineBytes = commandLine.linkBytes;
    return commandLine.mode;
}

bool ApplyInstanceRules(Program& program, RunMode mode) {
    const MessageCatalogue& m = program.messages;
    WindowLookup& windows = program.windowLookup;
    // All four conditions must hold for a refusal: another instance alone does not stop a session
    // start when the dialer is dial-up networking or no timer window is found. The dialer type
    // comes from the settings, so they must be loaded before this.
    if (mode == RunMode::SessionStart && windows.AnotherInstanceRunning() &&
        !program.UsesDialUpNetworking() && windows.WindowExists(program.TimerWindowTitle())) {
        program.boxes.Show(m[kMsgOtherSessionRunning], m[kMsgProgramName], MessageIcon::Exclamation,
                           MessageButtons::Ok);
        return false;
    }
    if (mode == RunMode::Configure && windows.AnotherInstanceRunning()) {
        program.boxes.Show(m[kMsgConfigureWhileRunning], m[kMsgConfigurationTitle],
                           MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    // The session end and the timer mode meet neither rule and are never refused here.
    return true;
}

bool PrepareSessionSettings(Program& program, RunMode mode) {
    // With a configuration problem already known, nothing is loaded and only the rules run. True
    // therefore does not mean that the settings were read; RunQuiet looks at configurationProblem
    // again afterwards.
    if (IsSessionMode(mode) && !program.configurationProblem) {
        LoadProgramSettings(program);
    }
    return ApplyInstanceRules(program, mode);
}

}  // namespace wendmark
