#pragma once

namespace wendmark {

class App;

// Lets the user choose another settings file and reads it: the file becomes
// the settings file of this run.
void ChooseSettingsFile(App& app);

}  // namespace wendmark
