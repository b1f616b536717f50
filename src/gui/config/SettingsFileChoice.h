// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

class WindowHost;
class ConfigurationDialog;

// The settings file's own actions: saving the dialog's settings, and the
// file picker's purposes that open or save a settings file.

// Takes the dialog's fields into the record and writes the settings file;
// without a file name the picker asks for one first. A file that cannot be
// written is named in a box and the dialog stays open.
void SaveSettings(WindowHost& host, ConfigurationDialog& dialog);
// The same; true when the settings file was written.
[[nodiscard]] bool WriteDialogSettings(WindowHost& host, ConfigurationDialog& dialog);

// The picker's settings purposes: open a settings file from the dialog
// (the dialog is filled from it), save the dialog's settings under a chosen
// name, and load a settings file for the running program (the timer
// window's and the main window's entry).
void ChooseSettingsFileToOpen(WindowHost& host, ConfigurationDialog& dialog);
void ChooseSettingsFileToSave(WindowHost& host, ConfigurationDialog& dialog);
void ChooseSettingsFile(WindowHost& host);

// Makes the file the settings file of this run and reads it. A file that
// is missing or cannot be read is named in a box and nothing changes.
[[nodiscard]] bool UseSettingsFile(WindowHost& host, const QString& path);

}  // namespace wendmark
