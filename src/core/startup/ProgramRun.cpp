#include "startup/ProgramRun.h"

#include <QCoreApplication>

#include "session/TimerMode.h"
#include "startup/WindowSettingsFile.h"

namespace wendmark {

ProgramRun::ProgramRun(Program& program) : program(program) {}

ProgramRun::~ProgramRun() = default;

LinkWatch& ProgramRun::linkWatch() {
    if (!linkWatch_) {
        linkWatch_ = std::make_unique<LinkWatch>(*this);
    }
    return *linkWatch_;
}

void ProgramRun::CloseTimerWindow() {
    if (program.windowLookup) {
        program.windowLookup->SendKeys(program.TimerWindowTitle(), {QStringLiteral("Alt+F4")});
    }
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

void ProgramRun::SaveWindowSettingsAndEnd(int status) {
    SaveWindowSettings(program);
    EndProgram(status);
}

}  // namespace wendmark
