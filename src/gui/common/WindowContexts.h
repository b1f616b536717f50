// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <functional>

#include "core/charges/ChargeEngine.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/RunMode.h"
#include "core/common/SessionTimes.h"
#include "core/common/SettingsRecord.h"
#include "core/common/WindowSettings.h"
#include "core/config/CollectDialog.h"
#include "core/log/LogContext.h"
#include "core/log/SessionLog.h"
#include "core/platform/Clock.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/Ras.h"
#include "core/platform/Sound.h"
#include "core/platform/WindowLookup.h"

namespace wendmark {

// The parts of the run that kinds of windows share, each a record of
// references to what lives as long as the run. A window takes the one it
// uses; WindowHost hands them out.

// What the file picker uses: the texts it speaks in and the program folder,
// where it starts when its opener names no folder.
struct PickerContext {
    const MessageCatalogue& messages;
    const QString& programFolder;
};

// What the log's windows use: the texts, formats and boxes they speak in,
// the clock that says which day it is, the settings that price and bound the
// sessions, the time separator the log's lines are read with and the program
// folder the picker starts in.
struct LogWindowContext {
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
    MessageBoxes& boxes;
    const Clock& clock;
    const QString& timeSeparator;
    const QString& programFolder;
    const SettingsRecord& settings;
    // The configured log, made for each use, so that a settings file loaded
    // meanwhile names the log the window reads.
    std::function<SessionLog()> openLog;

    PickerContext picker() const { return PickerContext{messages, programFolder}; }
};

// The log viewer's place among the window settings: the record it reads
// and sets, written when the viewer closes, and read again from the file
// when another run of the program may have moved the windows.
struct ViewerPlaces {
    WindowSettings& windows;
    // A file that cannot be written keeps the places it had.
    std::function<void()> save;
    // Takes only the positions, never the settings file this run uses.
    std::function<void()> reread;
};

// What the configuration dialog and the settings file's actions use: the
// texts and boxes they speak in, the lookup that finds a running timer, the
// settings they edit, the time separator and program folder those are read
// and written with, and whether the configuration is broken (a save mends
// it).
struct ConfigurationContext {
    const MessageCatalogue& messages;
    MessageBoxes& boxes;
    WindowLookup& windowLookup;
    const QString& timeSeparator;
    const QString& programFolder;
    SettingsRecord& settings;
    bool& configurationProblem;
    // The log at a path the dialog's field names, before the settings name
    // it, in this run's words and boxes.
    std::function<SessionLog(const QString& path)> logAt;
    // Reads the settings file the settings name into them.
    std::function<void()> loadSettings;
    // Writes the window settings; false when the file could not be written.
    std::function<bool()> saveWindowSettings;

    PickerContext picker() const { return PickerContext{messages, programFolder}; }
    DialogContext dialog() const {
        return DialogContext{messages, timeSeparator, programFolder, configurationProblem};
    }
    // A session's timer window is open, in this process or another.
    bool TimerRunning() const { return windowLookup.WindowExists(TimerWindowTitle(messages)); }
};

// What the windows of a running session use: the texts, formats and clock
// the meter is shown in, the sounds it rings, the lookup and links a hang-up
// goes through, the settings and window places the windows read and set
// (references, so that a settings file loaded mid-session is seen), the
// session's times and the run's mode.
struct SessionWindowContext {
    const MessageCatalogue& messages;
    const LocaleFormats& formats;
    const Clock& clock;
    SoundService& sounds;
    WindowLookup& windowLookup;
    DialUpLinks& links;
    const QString& timeSeparator;
    const QString& programFolder;
    const RunMode& mode;
    SessionTimes& session;
    SettingsRecord& settings;
    WindowSettings& windows;
    // Writes the window settings; false when the file could not be written.
    std::function<bool()> saveWindowSettings;

    bool UsesDialUpNetworking() const {
        return wendmark::UsesDialUpNetworking(settings.DialerType, messages);
    }
    QString TimerWindowTitle() const { return wendmark::TimerWindowTitle(messages); }
};

// What the main window uses: the texts it speaks in, the settings whose
// log and settings file it names, its place among the window settings,
// whether the configuration is broken (only its mending is offered then),
// the lookup that finds a session instance beside it, and the log and the
// cost test its panels take.
struct MainWindowContext {
    const MessageCatalogue& messages;
    const Clock& clock;
    WindowLookup& windowLookup;
    const QString& programFolder;
    const SettingsRecord& settings;
    WindowSettings& windows;
    const bool& configurationProblem;
    LogContext log;
    CostTestContext costTest;

    bool UsesDialUpNetworking() const {
        return wendmark::UsesDialUpNetworking(settings.DialerType, messages);
    }
    QString TimerWindowTitle() const { return wendmark::TimerWindowTitle(messages); }
};

}  // namespace wendmark
