#pragma once

#include <QString>

namespace wendmark {

class App;

// The time alarm of a running session.
// The configured minutes become this session's alarm interval.
void ArmAlarmAtStart(App& app);
// Ends a time's-up episode: the message closes and the alarm is disarmed.
void CloseTimesUp(App& app);
// Re-arms the alarm with the minutes typed in the session message window.
void AcceptSnooze(App& app, const QString& minutesText);

}  // namespace wendmark
