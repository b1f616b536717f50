// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "core/session/LinkVolume.h"

namespace wendmark {

class SessionRun;

// The handle of the first connected link, else 0.
quint32 GetActiveConnection(DialUpLinks& links);

// The timer mode of a "/w" run: it watches the link itself and records
// every session on it.
void RunTimerMode(SessionRun& run);

// Hands the watch over to a fresh timer-mode process once a session has
// been recorded; that process closes this one.
void HandOverTimerMode(SessionRun& run);
// The timer window's "end session" in the timer mode: the session ends in
// this process as if the link had gone, and a fresh watch takes over.
void EndTimerModeSession(SessionRun& run);

class FolderLock;

// The timer mode's watch on the dial-up link: it waits, with the events
// going on, for the link to come up or go down. Link notifications wake it
// at once, and nothing else does; without them it looks once a second.
class LinkWatch final : public QObject {
    Q_OBJECT
  public:
    explicit LinkWatch(SessionRun& run);
    ~LinkWatch() override;

    // Makes this process the user's one watch of the link, waiting a while
    // for the one it replaces to end; false when another goes on.
    bool BecomeTheWatch();
    // Starts waiting for a connection and records every session that
    // follows.
    void WatchForConnection();
    void HandOver();
    // Ends a session whose link is still up.
    void EndSessionNow();
    // The bytes the session's link moved while it was watched, if its
    // counters could be read.
    std::optional<DataVolume> Volume() const { return meter_.Volume(); }
    // The same brought up to the counters now, while a session is up.
    std::optional<DataVolume> VolumeNow();

  private:
    void WaitFor(bool connected, std::function<void()> then);
    void Check();
    void OnConnected();
    void OnDisconnected();
    void LookAtCounters();
    void LookWhileUp();

    SessionRun& run_;
    QTimer poll_;
    bool notified_ = false;
    bool wantConnected_ = true;
    std::function<void()> then_;
    std::unique_ptr<FolderLock> theWatch_;
    QString linkName_;
    VolumeMeter meter_;
};

}  // namespace wendmark
