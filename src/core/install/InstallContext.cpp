// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/install/InstallContext.h"

#include "core/common/Program.h"

namespace wendmark {

InstallContext InstallContextOf(const Program& program) {
    return InstallContext{program.programFolder, program.settings.SettingsFilePath,
                          program.messages, program.boxes, program.windowLookup};
}

}  // namespace wendmark
