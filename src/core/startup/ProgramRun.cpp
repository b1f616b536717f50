// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/ProgramRun.h"

#include <QCoreApplication>

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/platform/Console.h"
#include "core/platform/TextFile.h"
#include "core/session/TimerMode.h"

namespace wendmark {

ProgramRun::ProgramRun(Program& program) : SessionRun(program) {}

ProgramRun::~ProgramRun() = default;

LinkWatch& ProgramRun::linkWatch() {
    if (!linkWatch_) {
        linkWatch_ = std::make_unique<LinkWatch>(*this);
    }
    return *linkWatch_;
}

void ProgramRun::CloseTimerWindow() {
    // No such window is not an error.
    static_cast<void>(
        program.windowLookup.SendKeys(program.TimerWindowTitle(), {QStringLiteral("Alt+F4")}));
}

void ProgramRun::EndProgram(int status) {
    if (endStatus_) {
        return;
    }
    endStatus_ = status;
    if (loopRunning_) {
        QCoreApplication::exit(status);
    }
}

// The run's work is done by now (a session recorded, a setting saved):
// windows that come up in their default places next time are no reason to
// tell a dialer script that it failed. The user is told all the same.
void ProgramRun::SaveWindowSettingsAndEnd(int status) {
    FileError error;
    if (!SaveWindowSettings(program.windowFile(), &error)) {
        ReportFailure(program.messages[kMsgWindowSettingsNotSaved] + QLatin1Char(' ') +
                      FileErrorText(error, program.messages));
    }
    EndProgram(status);
}

void ProgramRun::ReportFailure(const QString& text) {
    WriteNote(program.messages[kMsgProgramName] + QStringLiteral(": ") + text);
}

}  // namespace wendmark
