// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/SystemServices.h"

#include "core/platform/ProgramFolder.h"

namespace wendmark {

void SystemServices::LendTo(Program& program, MessageBoxes& boxes) {
    program.programFolder = DetectProgramFolder();
    program.clock = &clock_;
    program.formats = &formats_;
    program.boxes = &boxes;
    program.windowLookup = &windowLookup_;
    program.sounds = &sounds_;
    program.links = links_.get();
    program.linkCounters = &linkCounters_;
}

}  // namespace wendmark
