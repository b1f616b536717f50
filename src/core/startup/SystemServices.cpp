// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/SystemServices.h"

#include "core/platform/ProgramFolder.h"

namespace wendmark {

Program SystemServices::MakeProgram(MessageBoxes& boxes) {
    Program program({clock_, formats_, boxes, windowLookup_, sounds_, *links_, linkCounters_});
    program.programFolder = DetectProgramFolder();
    return program;
}

}  // namespace wendmark
