// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QtGlobal>

namespace wendmark {

class MessageCatalogue;

// Where the main window, the log viewer and the watch were last placed, in
// twips, and whether the watch was in its mini form.
struct WindowSettings {
    qint16 mainLeft = 0;
    qint16 mainTop = 0;
    qint16 viewerLeft = 0;
    qint16 viewerTop = 0;
    qint16 viewerWidth = 0;
    qint16 viewerHeight = 0;
    qint16 watchLeft = 0;
    qint16 watchTop = 0;
    qint16 watchState = 0;
    // False where the windowing system cannot tell where windows are
    // (Wayland): the positions in the file then stay as they were.
    bool positionsKnown = true;
};

// The window settings file of a run and the records it holds: the folder it
// is in, the catalogue that names the old layout's sections, the windows'
// places, the settings file in use, and the configuration problem that a
// file naming no settings file raises. Each lives as long as the run.
struct WindowSettingsRecords {
    const QString& programFolder;
    const MessageCatalogue& messages;
    WindowSettings& windows;
    QString& settingsFilePath;
    bool& configurationProblem;
};

}  // namespace wendmark
