#include "session/LiveDisplays.h"

#include "startup/App.h"

namespace wendmark {

// The live displays are not built yet.
void SessionTick(App&) {}
void LoadWatchWindow(App&) {}
void OpenWatchWindow(App&) {}
void SetWatchShown(App&, bool) {}
void BringWatchToFront(App&) {}

}  // namespace wendmark
