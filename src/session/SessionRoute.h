#pragma once

namespace wendmark {

class App;

// The session start of a "/s" run, the session end of an "/e" run, and the
// timer mode of a "/w" run that watches the link itself.
void StartSession(App& app);
void EndSession(App& app);
void RunTimerMode(App& app);

}  // namespace wendmark
