#pragma once

namespace wendmark {

class App;

// Opens the log viewer on the log file.
void OpenLogViewer(App& app);

}  // namespace wendmark
