// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include "core/common/MessageCatalogue.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/WindowLookup.h"

namespace wendmark {

struct Program;

// What installing uses of the run: the program folder and the settings file
// that the hooks and the StartUp item name, the texts and boxes that tell the
// user, and the lookup that finds a timer already running. Each lives as
// long as the run.
struct InstallContext {
    const QString& programFolder;
    const QString& settingsFilePath;
    const MessageCatalogue& messages;
    MessageBoxes& boxes;
    WindowLookup& windowLookup;
};

// The run's own records as installing uses them.
InstallContext InstallContextOf(const Program& program);

}  // namespace wendmark
