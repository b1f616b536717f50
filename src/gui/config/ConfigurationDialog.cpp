#include "config/ConfigurationDialog.h"

#include "startup/App.h"

namespace wendmark {

// The configuration dialog is not built yet.
void OpenConfigurationDialog(App&, int, bool) {}

}  // namespace wendmark
