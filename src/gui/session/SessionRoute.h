#pragma once

namespace wendmark {

class App;

// The session start of a "/s" run and the session end of an "/e" run; the
// timer mode runs both for each session on the link.
void StartSession(App& app);
void EndSession(App& app);

// The first step of an "/e" run: closes a running session instance and
// waits, for a few seconds at most, until it has gone, so that the log holds
// everything it had to write.
void CloseSessionInstance(App& app);

// A start still waiting in the session message window is recorded now;
// the instance is about to end.
void AcceptPendingStart(App& app);
// The start has been confirmed: an instance with nothing left to show ends.
void AfterStartAccepted(App& app);
// The end has been recorded and its message closed: a session-end run ends
// with the status, the timer mode hands over to a fresh watch.
void FinishSessionEnd(App& app, int status = 0);

}  // namespace wendmark
