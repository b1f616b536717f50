// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/TimerMode.h"

#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/common/WindowSettingsFile.h"
#include "core/platform/FolderLock.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/Processes.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/Ras.h"
#include "core/platform/RuntimeFolder.h"
#include "core/platform/WindowWait.h"
#include "core/session/SessionRoute.h"
#include "core/session/SessionRun.h"
#include "core/session/SessionWindows.h"

namespace wendmark {
namespace {

// How soon a link change is noticed when the system does not announce it.
constexpr int kLookAgainMs = 1000;

}  // namespace

quint32 GetActiveConnection(DialUpLinks& links) {
    return links.ActiveConnection();
}

LinkWatch::LinkWatch(SessionRun& run) : run_(run), poll_(this) {
    poll_.setInterval(kLookAgainMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Check(); });
    // While the system announces every change, the watch sleeps until one
    // comes; only without the announcements does it look again and again.
    notified_ = run.program.links.WatchChanges(this, [this] { Check(); });
}

LinkWatch::~LinkWatch() = default;

bool LinkWatch::BecomeTheWatch() {
    // The watch it replaces has closed its window and is ending; one that
    // holds on longer than this was never reached, and two watches would
    // record every session twice.
    constexpr int kPredecessorGoneMs = 15000;
    theWatch_ = LockRuntimeFolder(kPredecessorGoneMs);
    return theWatch_->held();
}

void LinkWatch::WaitFor(bool connected, std::function<void()> then) {
    wantConnected_ = connected;
    then_ = std::move(then);
    if (!notified_) {
        poll_.start();
    }
    Check();
}

void LinkWatch::Check() {
    // Each look while the link is up reads its counters: a ppp link is gone
    // by the time its end is seen.
    LookWhileUp();
    if (!then_ || (GetActiveConnection(run_.program.links) != 0) != wantConnected_) {
        return;
    }
    poll_.stop();
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    then();
}

void LinkWatch::WatchForConnection() {
    WaitFor(true, [this] { OnConnected(); });
}

void LinkWatch::LookAtCounters() {
    const Program& program = run_.program;
    if (!linkName_.isEmpty()) {
        meter_.Look(program.linkCounters.Read(linkName_));
    }
}

void LinkWatch::LookWhileUp() {
    if (then_ && !wantConnected_) {
        LookAtCounters();
    }
}

std::optional<DataVolume> LinkWatch::VolumeNow() {
    LookWhileUp();
    return Volume();
}

void LinkWatch::OnConnected() {
    const Program& program = run_.program;
    linkName_ = program.links.LinkName(GetActiveConnection(program.links));
    meter_ = VolumeMeter();
    LookAtCounters();
    if (SessionWindows* windows = run_.sessionWindows()) {
        windows->ShowSessionCommands();
    }
    StartSession(run_);
    WaitFor(false, [this] { OnDisconnected(); });
}

void LinkWatch::OnDisconnected() {
    LookAtCounters();
    if (SessionWindows* windows = run_.sessionWindows()) {
        windows->ClearCommands();
    }
    // A start that nobody confirmed before the link went is still a session.
    AcceptPendingStart(run_);
    EndSession(run_);
}

void LinkWatch::EndSessionNow() {
    if (!then_ || wantConnected_) {
        return;
    }
    poll_.stop();
    then_ = nullptr;
    OnDisconnected();
}

void LinkWatch::HandOver() {
    Program& program = run_.program;
    // For the fresh watch to read; one that cannot be written leaves it the
    // settings written last, and the handover goes on.
    static_cast<void>(SaveWindowSettings(program.windowFile()));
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

void HandOverTimerMode(SessionRun& run) {
    run.linkWatch().HandOver();
}

void EndTimerModeSession(SessionRun& run) {
    run.linkWatch().EndSessionNow();
}

void RunTimerMode(SessionRun& run) {
    Program& program = run.program;
    const QString title = program.TimerWindowTitle();
    WindowLookup& windows = program.windowLookup;
    if (windows.WindowExists(title)) {
        // A window gone before the keys arrive is what is wanted; the wait
        // without a time-out ends only when it has gone.
        static_cast<void>(windows.SendKeys(title, {QStringLiteral("Alt+F4")}));
        static_cast<void>(WaitForWindowGone(windows, title, -1));
    }
    if (!run.linkWatch().BecomeTheWatch()) {
        const MessageCatalogue& m = program.messages;
        program.boxes.Show(m[kMsgOtherWatchRunning], m[kMsgProgramName], MessageIcon::Exclamation,
                           MessageButtons::Ok);
        run.EndProgram(1);
        return;
    }
    if (SessionWindows* sessionWindows = run.sessionWindows()) {
        sessionWindows->ShowTimerModeWindow();
    }
    run.linkWatch().WatchForConnection();
}

}  // namespace wendmark
