#include "log/LogViewer.h"

#include "startup/App.h"

namespace wendmark {

// The log viewer is not built yet.
void OpenLogViewer(App& app) {
    app.EndProgram();
}

}  // namespace wendmark
