// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/common/WindowHost.h"

#include "core/common/Program.h"
#include "core/common/WindowSettingsFile.h"
#include "core/config/Settings.h"
#include "core/log/LogContext.h"
#include "core/platform/FileLookup.h"

namespace wendmark {

// Hands out the parts of the program's record that each kind of window takes. The contexts mostly
// hold references into that record, so a window sees settings loaded later. Work that must be done
// afresh, such as opening the log or writing the window settings, goes along as a function. Those
// functions capture the program itself and not the host, so they need the program to be alive when
// they are called.
PickerContext WindowHost::picker() const {
    return PickerContext{program.messages, program.programFolder};
}

LogWindowContext WindowHost::logWindows() const {
    return LogWindowContext{
        program.messages,      program.formats,
        program.boxes,         program.clock,
        program.timeSeparator, program.programFolder,
        program.settings,      [&program = program] { return SessionLog(LogContextOf(program)); }};
}

ViewerPlaces WindowHost::viewerPlaces() const {
    return ViewerPlaces{
        program.windows,
        [&program = program] { static_cast<void>(SaveWindowSettings(program.windowFile())); },
        [&program = program] {
            // Records of its own, so that the settings file
            // in use stays.
            WindowSettings windows;
            QString settingsFilePath;
            bool configurationProblem = false;
            // Without a file the places in memory stay as they are; otherwise the defaults of the
            // fresh record would replace them.
            if (FileExistsIgnoringCase(WindowSettingsPath(program.programFolder))) {
                LoadWindowSettings({program.programFolder, program.messages, windows,
                                    settingsFilePath, configurationProblem});
                // Of the three records read, this one alone is copied back.
                program.windows = windows;
            }
        }};
}

ConfigurationContext WindowHost::configuration() const {
    return ConfigurationContext{
        program.messages,
        program.boxes,
        program.windowLookup,
        program.timeSeparator,
        program.programFolder,
        program.settings,
        program.configurationProblem,
        [&program = program](const QString& path) {
            // The path comes from the caller, so a log can be made before the settings name it.
            return SessionLog::At(LogContextOf(program), path);
        },
        [&program = program] { LoadProgramSettings(program); },
        [&program = program] { return SaveWindowSettings(program.windowFile()); }};
}

InstallContext WindowHost::install() const {
    return InstallContextOf(program);
}

SessionWindowContext WindowHost::sessionWindows() const {
    return SessionWindowContext{
        program.messages,
        program.formats,
        program.clock,
        program.sounds,
        program.windowLookup,
        program.links,
        program.timeSeparator,
        program.programFolder,
        program.mode,
        program.session,
        program.settings,
        program.windows,
        [&program = program] { return SaveWindowSettings(program.windowFile()); }};
}

MainWindowContext WindowHost::mainWindow() const {
    return MainWindowContext{program.messages,
                             program.clock,
                             program.windowLookup,
                             program.programFolder,
                             program.settings,
                             program.windows,
                             program.configurationProblem,
                             LogContextOf(program),
                             CostTestContext{program.settings, program.messages, program.formats,
                                             program.timeSeparator}};
}

}  // namespace wendmark
