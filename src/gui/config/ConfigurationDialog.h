#pragma once

namespace wendmark {

class App;

// Opens the configuration dialog. `titleMessage` is the catalogue number
// of its title label (0 keeps the default); `allPages` shows every page, as
// for a first run.
void OpenConfigurationDialog(App& app, int titleMessage, bool allPages);

}  // namespace wendmark
