// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/HangUp.h"

#include "core/common/Messages.h"
#include "core/platform/Processes.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/Ras.h"
#include "core/session/TimerMode.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"

namespace wendmark {
namespace {

QString TrumpetTitle() {
    return QLatin1String(kTrumpetWindowTitle);
}

void StopMessageCountdown(SessionHost& host) {
    // Asks for the window that exists, since Message() would build one just to have its countdown
    // stopped.
    if (SessionMessageWindow* message = host.session().ExistingMessage()) {
        message->StopCountdown();
    }
}

// Goes through existingSession(), because session() would make an instance for a mere question. No
// instance, no message window and a hidden one all count as not visible.
bool SessionMessageVisible(const SessionHost& host) {
    const SessionInstance* session = host.existingSession();
    const SessionMessageWindow* message = session != nullptr ? session->ExistingMessage() : nullptr;
    return message != nullptr && message->isVisible();
}

}  // namespace

bool IsTrumpetWindowShown(SessionHost& host) {
    return host.sessionWindows().windowLookup.WindowExists(TrumpetTitle());
}

void HangUp(SessionHost& host, HangUpRoute route) {
    const SessionWindowContext context = host.sessionWindows();
    // The window places are a convenience; the hang-up goes on.
    static_cast<void>(context.saveWindowSettings());
    // With its timer stopped, an open message no longer accepts itself when its seconds run out.
    // After a RAS hang-up the program runs on, so the message then waits for the user.
    StopMessageCountdown(host);
    if (route == HangUpRoute::Trumpet) {
        // The dialer's window may have gone already: then there is nothing
        // left to hang up there.
        static_cast<void>(context.windowLookup.SendKeys(TrumpetTitle(), {QStringLiteral("Enter")}));
        static_cast<void>(context.windowLookup.SendKeys(
            TrumpetTitle(), {QStringLiteral("Alt+D"), QStringLiteral("B")}));
        // Both key sequences go out before the program ends, and the return keeps this route away
        // from the RAS lookup below.
        host.EndProgram();
        return;
    }
    const quint32 handle = GetActiveConnection(context.links);
    // Zero stands for no active connection, and then nothing is hung up.
    if (handle != 0) {
        context.links.HangUp(handle);
    }
}

HangUpRoute HangUpForMessageButton(const SettingsRecord& settings,
                                   const MessageCatalogue& messages) {
    return UsesDialUpNetworking(settings.DialerType, messages) ? HangUpRoute::Ras
                                                               : HangUpRoute::Trumpet;
}

// Dial-up networking is settled first and needs no window. On the Trumpet side, no dialer window
// means nothing happens, and a visible session message means the timer window is minimised instead
// of the line being hung up.
void HangUpFromList(SessionHost& host) {
    if (host.sessionWindows().UsesDialUpNetworking()) {
        HangUp(host, HangUpRoute::Ras);
        return;
    }
    if (!IsTrumpetWindowShown(host)) {
        return;
    }
    if (!SessionMessageVisible(host)) {
        HangUp(host, HangUpRoute::Trumpet);
    } else if (TimerWindow* timer = host.session().ExistingTimer()) {
        timer->showMinimized();
    }
}

void RequestSessionEnd(SessionHost& host) {
    if (host.sessionWindows().mode == RunMode::Timer) {
        EndTimerModeSession(host.sessionRun());
        return;
    }
    QStringList arguments;
    // An empty path is left out, or the new run would get an empty argument ahead of the switch.
    if (!host.sessionWindows().settings.SettingsFilePath.isEmpty()) {
        arguments.append(host.sessionWindows().settings.SettingsFilePath);
    }
    arguments.append(QStringLiteral("/e"));
    // Not told: the link is down either way, and the next session start
    // marks the session interrupted.
    static_cast<void>(StartProgram(ProgramFilePath(), arguments));
}

}  // namespace wendmark
