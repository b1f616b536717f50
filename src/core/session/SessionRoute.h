// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <optional>

#include "core/common/DataVolume.h"
#include "core/common/SettingsRecord.h"

namespace wendmark {

class SessionRun;

// The session start of a "/s" run and the session end of an "/e" run; the
// timer mode runs both for each session on the link. The window steps go
// through the run's session windows; a run without them records the session
// as if every window had been accepted at once and says on standard error
// what it could not show.
void StartSession(SessionRun& run);
void EndSession(SessionRun& run);

// The first step of an "/e" run: closes a running session instance and
// waits, for a few seconds at most, until it has gone, so that the log holds
// everything it had to write.
void CloseSessionInstance(SessionRun& run);

// A start still waiting in the session message window is recorded now;
// the instance is about to end.
void AcceptPendingStart(SessionRun& run);
// The start has been confirmed: an instance with nothing left to show ends.
void AfterStartAccepted(SessionRun& run);
// The end has been recorded and its message closed: a session-end run ends
// with the status, the timer mode hands over to a fresh watch.
void FinishSessionEnd(SessionRun& run, int status = 0);

// What a session start or end with these settings would show.
struct SessionDisplays {
    bool liveDisplays = false;  // the timer window with the watch or the alarm
    bool startMessage = false;
    bool endMessage = false;
};
SessionDisplays DisplaysOf(const SettingsRecord& settings);

// What the timer mode's link has moved so far, its counters read again on
// each ask while the link is up; nothing for a session started by "/s",
// whose running bytes RunningVolume reads from the counters its start noted.
std::optional<DataVolume> LiveVolume(SessionRun& run);

}  // namespace wendmark
