#pragma once

#include <QString>

namespace wendmark {

// Opens the HTML help at a context number: help/index.html#context-N of the
// program folder, else of the installed data folder. False when neither the
// desktop nor xdg-open could be asked to show it.
bool OpenHelp(const QString& programFolder, int context);

}  // namespace wendmark
