/*
 * Watches the link and runs a session when it comes up. RunTimerMode closes an instance that is
 * already there and attaches a LinkWatch to the timer window. The watch waits for the connection,
 * starts the session, waits for the disconnection and ends it. Both waits go through WaitFor and
 * Check, driven by a one-second poll and, where available, by announced link changes. After the
 * end a new process is started to take over.
 */
#include "session/TimerMode.h"

#include "platform/Processes.h"
#include "platform/ProgramFolder.h"
#include "platform/Ras.h"
#include "session/HangUp.h"
#include "session/SessionInstance.h"
#include "session/SessionRoute.h"
#include "session/TimerWindow.h"
#include "session/WindowWait.h"
#include "startup/App.h"
#include "startup/WindowSettingsFile.h"

namespace wendmark {
namespace {

// How soon a link change is noticed when the system does not announce it.
constexpr int kLookAgainMs = 1000;

}  // namespace

LinkWatch::LinkWatch(App& app, QObject* parent) : QObject(parent), app_(app) {
    poll_.setInterval(kLookAgainMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Check(); });
    if (app.program.links != nullptr) {
        app.program.links->WatchChanges(this, [this] { Check(); });
    }
}

LinkWatch::~LinkWatch() = default;

// Checks at once, so a link already in the wanted state runs the callback before this returns. A
// new call replaces the wait before it.
void LinkWatch::WaitFor(bool connected, std::function<void()> then) {
    wantConnected_ = connected;
    then_ = std::move(then);
    poll_.start();
    Check();
}

void LinkWatch::Check() {
    if (!then_ || (GetActiveConnection(app_.program) != 0) != wantConnected_) {
        return;
    }
    poll_.stop();
    // Moved out and cleared before the call, because the callback may call WaitFor again; clearing
    // afterwards would wipe out the new wait.
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    then();
}

void LinkWatch::WatchForConnection() {
    WaitFor(true, [this] { OnConnected(); });
}

void LinkWatch::OnConnected() {
    app_.session().Timer().ShowSessionCommands();
    StartSession(app_);
    WaitFor(false, [this] { OnDisconnected(); });
}

void LinkWatch::OnDisconnected() {
    app_.session().Timer().ClearCommands();
    // A start that nobody confirmed before the link went is still a session.
    AcceptPendingStart(app_);
    EndSession(app_);
}

void LinkWatch::EndSessionNow() {
    // Acts only while a disconnection is awaited. Clearing the callback below keeps the real
    // disconnection from ending the same session again.
    if (!then_ || wantConnected_) {
        return;
    }
    poll_.stop();
    then_ = nullptr;
    OnDisconnected();
}

void LinkWatch::HandOver() {
    Program& program = app_.program;
    SaveWindowSettings(program);
    QStringList arguments;
    if (!program.settings.SettingsFilePath.isEmpty()) {
        arguments.append(program.settings.SettingsFilePath);
    }
    arguments.append(QStringLiteral("/w"));
    // Without a successor this process goes on watching by itself.
    if (!StartProgram(ProgramFilePath(), arguments)) {
        WatchForConnection();
    }
}

namespace {

// The watch is a child of the timer window, so without that window there is none, and the callers
// do nothing.
LinkWatch* TheLinkWatch(App& app) {
    TimerWindow* timer = app.session().ExistingTimer();
    return timer != nullptr ? timer->findChild<LinkWatch*>() : nullptr;
}

}  // namespace

void HandOverTimerMode(App& app) {
    if (LinkWatch* watch = TheLinkWatch(app)) {
        watch->HandOver();
    }
}

void EndTimerModeSession(App& app) {
    if (LinkWatch* watch = TheLinkWatch(app)) {
        watch->EndSessionNow();
    }
}

void RunTimerMode(App& app) {
    Program& program = app.program;
    const QString title = program.TimerWindowTitle();
    WindowLookup& windows = *program.windowLookup;
    if (windows.WindowExists(title)) {
        windows.SendKeys(title, {QStringLiteral("Alt+F4")});
        WaitForWindowGone(windows, title, -1);
    }
    TimerWindow& timer = app.session().Timer();
    timer.showMinimized();
    auto* watch = new LinkWatch(app, &timer);
    watch->WatchForConnection();
}

}  // namespace wendmark
