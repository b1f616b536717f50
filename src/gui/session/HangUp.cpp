// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/HangUp.h"

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/platform/Processes.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/Ras.h"
#include "core/session/TimerMode.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"
#include "gui/startup/App.h"

namespace wendmark {
namespace {

QString TrumpetTitle() {
    return QLatin1String(kTrumpetWindowTitle);
}

void StopMessageCountdown(App& app) {
    if (SessionMessageWindow* message = app.session().ExistingMessage()) {
        message->StopCountdown();
    }
}

bool SessionMessageVisible(const App& app) {
    const SessionInstance* session = app.existingSession();
    const SessionMessageWindow* message = session != nullptr ? session->ExistingMessage() : nullptr;
    return message != nullptr && message->isVisible();
}

}  // namespace

bool IsTrumpetWindowShown(App& app) {
    return app.program.windowLookup.WindowExists(TrumpetTitle());
}

void HangUp(App& app, HangUpRoute route) {
    Program& program = app.program;
    // The window places are a convenience; the hang-up goes on.
    static_cast<void>(SaveWindowSettings(program));
    StopMessageCountdown(app);
    if (route == HangUpRoute::Trumpet) {
        // The dialer's window may have gone already: then there is nothing
        // left to hang up there.
        static_cast<void>(program.windowLookup.SendKeys(TrumpetTitle(), {QStringLiteral("Enter")}));
        static_cast<void>(program.windowLookup.SendKeys(
            TrumpetTitle(), {QStringLiteral("Alt+D"), QStringLiteral("B")}));
        app.EndProgram();
        return;
    }
    const quint32 handle = GetActiveConnection(program);
    if (handle != 0) {
        program.links.HangUp(handle);
    }
}

HangUpRoute HangUpForMessageButton(const Program& program) {
    return program.UsesDialUpNetworking() ? HangUpRoute::Ras : HangUpRoute::Trumpet;
}

void HangUpFromList(App& app) {
    if (app.program.UsesDialUpNetworking()) {
        HangUp(app, HangUpRoute::Ras);
        return;
    }
    if (!IsTrumpetWindowShown(app)) {
        return;
    }
    if (!SessionMessageVisible(app)) {
        HangUp(app, HangUpRoute::Trumpet);
    } else if (TimerWindow* timer = app.session().ExistingTimer()) {
        timer->showMinimized();
    }
}

void RequestSessionEnd(App& app) {
    if (app.program.mode == RunMode::Timer) {
        EndTimerModeSession(app);
        return;
    }
    QStringList arguments;
    if (!app.program.settings.SettingsFilePath.isEmpty()) {
        arguments.append(app.program.settings.SettingsFilePath);
    }
    arguments.append(QStringLiteral("/e"));
    // Not told: the link is down either way, and the next session start
    // marks the session interrupted.
    static_cast<void>(StartProgram(ProgramFilePath(), arguments));
}

}  // namespace wendmark
