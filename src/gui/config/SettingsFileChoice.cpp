#include "config/SettingsFileChoice.h"

#include <QFileDialog>

#include "common/Messages.h"
#include "config/Settings.h"
#include "platform/FileLookup.h"
#include "startup/App.h"

namespace wendmark {

// A standard file dialog stands in until the program's own file picker
// takes over this purpose.
void ChooseSettingsFile(App& app) {
    Program& program = app.program;
    const QString current = program.settings.SettingsFilePath;
    const QString folder =
        current.contains(QLatin1Char('/')) ? FolderPart(current) : program.programFolder;
    const QString chosen = QFileDialog::getOpenFileName(nullptr, program.messages[kMsgLoadSettings],
                                                        folder, QStringLiteral("*.cfg"));
    if (chosen.isEmpty()) {
        return;
    }
    program.settings.SettingsFilePath = chosen;
    LoadProgramSettings(program);
}

}  // namespace wendmark
