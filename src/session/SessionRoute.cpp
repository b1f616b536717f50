#include "session/SessionRoute.h"

#include "startup/App.h"

namespace wendmark {

// The session route is not built yet: each mode ends at once.
void StartSession(App& app) { app.SaveWindowSettingsAndEnd(); }
void EndSession(App& app) { app.EndProgram(); }
void RunTimerMode(App& app) { app.EndProgram(); }

}  // namespace wendmark
