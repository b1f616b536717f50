#include "charges/Alarm.h"

#include "startup/App.h"

namespace wendmark {

// The alarm is not built yet.
void ArmAlarmAtStart(App&) {}
void CloseTimesUp(App&) {}
void AcceptSnooze(App&, const QString&) {}

}  // namespace wendmark
