// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <optional>

#include "core/common/DataVolume.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/RunMode.h"
#include "core/common/SessionTimes.h"
#include "core/common/SettingsRecord.h"
#include "core/common/WindowSettings.h"
#include "core/platform/Clock.h"
#include "core/platform/LinkCounters.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/Ras.h"
#include "core/platform/Sound.h"
#include "core/platform/WindowLookup.h"

namespace wendmark {

// The services of the system that the program's logic uses. Each is there
// for the whole run: the process entry owns them (core/startup
// SystemServices), tests hand in stand-ins (tests/support/TestServices.h).
struct ProgramServices {
    const Clock& clock;
    const LocaleFormats& formats;
    MessageBoxes& boxes;
    WindowLookup& windowLookup;
    SoundService& sounds;
    DialUpLinks& links;
    const LinkCounters& linkCounters;
};

// The records that live for the whole run of one process, and the services
// of the system that the program's logic uses. One is built by the process
// entry and passed to whoever needs it; tests build their own.
struct Program : ProgramServices {
    explicit Program(const ProgramServices& lent) : ProgramServices(lent) {}

    QString programFolder;
    QString helpFile = QStringLiteral("WENDMARK.HLP");
    QString timeSeparator;
    MessageCatalogue messages;
    WindowSettings windows;
    SettingsRecord settings;
    SessionTimes session;
    RunMode mode = RunMode::Interactive;
    bool configurationProblem = false;
    // A ".log" file named on the command line; it wins over the settings file.
    QString commandLineLogPath;
    // The session's link and the bytes it moved, as a link hook named them.
    QString commandLineLink;
    std::optional<DataVolume> commandLineBytes;

    // The same services, for a record of its own (never a copy of this one).
    const ProgramServices& services() const { return *this; }

    bool UsesDialUpNetworking() const {
        return wendmark::UsesDialUpNetworking(settings.DialerType, messages);
    }

    // The records that the window settings file holds.
    WindowSettingsRecords windowFile() {
        return {programFolder, messages, windows, settings.SettingsFilePath, configurationProblem};
    }

    QString TimerWindowTitle() const { return wendmark::TimerWindowTitle(messages); }
};

}  // namespace wendmark
