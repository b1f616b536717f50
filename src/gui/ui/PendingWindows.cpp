#include "ui/PendingWindows.h"

#include "startup/App.h"

namespace wendmark {

// Until these windows are built, their buttons do nothing.
void ViewLog(App&) {}
void OpenHistory(App&) {}
void OpenStatistics(App&) {}
void ShowStatisticsDates(App&) {}

}  // namespace wendmark
