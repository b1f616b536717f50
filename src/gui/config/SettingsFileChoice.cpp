// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/config/SettingsFileChoice.h"

#include <QPointer>

#include "core/common/Messages.h"
#include "core/config/FieldRules.h"
#include "core/config/Settings.h"
#include "core/platform/FileLookup.h"
#include "gui/common/WindowHost.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/Browser.h"

namespace wendmark {
namespace {

// Loads, saves and switches the settings file, either directly or through the file picker. Opening
// goes through UseSettingsFile and saving through WriteDialogSettings; both work on the record
// reached through host.configuration(), whose SettingsFilePath names the file in use. The picker
// functions return as soon as the picker is open, and the rest happens in the callback that
// receives the chosen path. WriteDialogSettings and ChooseSettingsFileToSave call each other: a
// save that is handed over opens the picker, whose callback sets the path and saves again.
const QString kSettingsPattern = QStringLiteral("*.cfg");

void ShowBox(const ConfigurationContext& config, const QString& text, MessageIcon icon) {
    config.boxes.Show(text, config.messages[kMsgProgramName], icon, MessageButtons::Ok);
}

// The main window's buttons come back when the picker is cancelled, unless
// the dialog that opened it is still open.
std::function<void()> ButtonsBack(WindowHost& host) {
    // The host is captured by reference, so it must outlive the picker. The main window is looked
    // up only when the callback runs, because it may not exist then.
    return [&host] {
        if (MainWindowView* main = host.existingMainWindow()) {
            main->EnableDialogButtons();
        }
    };
}

PickRequest SettingsRequest(const QString& settingsFilePath, PickPurpose purpose, int prompt) {
    PickRequest request;
    request.purpose = purpose;
    request.pattern = kSettingsPattern;
    request.currentValue = settingsFilePath;
    request.promptMessage = prompt;
    return request;
}

}  // namespace

bool UseSettingsFile(WindowHost& host, const QString& path) {
    const ConfigurationContext config = host.configuration();
    // A bare name belongs to the program folder: with "/opt/w", "home.cfg" becomes
    // "/opt/w/home.cfg". One slash anywhere is enough for the path to be kept as given.
    const QString full =
        path.contains(QLatin1Char('/')) ? path : config.programFolder + QLatin1Char('/') + path;
    // A file that is not there, or not ours to read, would put defaults in
    // place of the user's settings and then be remembered.
    FileError error;
    if (!CheckSettingsFile(full, &error)) {
        ShowBox(config, FileErrorText(error, config.messages), MessageIcon::Critical);
        return false;
    }
    // The record lies outside this const copy of the configuration, so the new path stays in force
    // after the return. It is set only after the check above, which keeps the old path when the
    // file is refused.
    config.settings.SettingsFilePath = full;
    config.loadSettings();
    if (MainWindowView* main = host.existingMainWindow()) {
        main->UpdateCaption();
        main->ShowLogFile(config.settings.LogFilePath);
    }
    return true;
}

void SaveSettings(WindowHost& host, ConfigurationDialog& dialog) {
    (void)WriteDialogSettings(host, dialog);
}

bool WriteDialogSettings(WindowHost& host, ConfigurationDialog& dialog) {
    const ConfigurationContext config = host.configuration();
    const MessageCatalogue& m = config.messages;
    // A running timer only brings up a notice; the save goes on.
    if (config.TimerRunning()) {
        ShowBox(config, m[kMsgSavedDuringSession], MessageIcon::Information);
    }
    SettingsRecord& settings = config.settings;
    QString notAnAmount;
    const CollectOutcome outcome =
        CollectDialog(dialog.Fields(), settings, config.dialog(), &notAnAmount);
    if (outcome == CollectOutcome::NotAnAmount) {
        ShowBox(config, QLatin1Char('"') + notAnAmount + QStringLiteral("\" ") + m[kMsgNotAnAmount],
                MessageIcon::Exclamation);
        return false;
    }
    if (MainWindowView* main = host.existingMainWindow();
        main != nullptr && !settings.LogFilePath.isEmpty()) {
        main->ShowLogFile(settings.LogFilePath);
    }
    // False here does not mean failure: the picker is now open, and its callback does the writing
    // later. The caller must not take the settings as saved yet.
    if (outcome == CollectOutcome::HandedOver) {
        ChooseSettingsFileToSave(host, dialog);
        return false;
    }
    FileError error;
    if (!WriteSettingsFile(settings, settings.SettingsFilePath,
                           SettingsContext{m, config.timeSeparator, config.programFolder},
                           &error)) {
        ShowBox(config, m[kMsgSettingsNotWritten] + QLatin1Char('\n') + FileErrorText(error, m),
                MessageIcon::Critical);
        return false;
    }
    config.configurationProblem = false;
    host.SetConfigurationChanged(false);
    // The settings are saved; the end of the run writes the window settings
    // again and tells a failure then.
    static_cast<void>(config.saveWindowSettings());
    dialog.CloseAfterSave();
    if (MainWindowView* main = host.existingMainWindow()) {
        main->UpdateCaption();
        main->ShowLogFile(settings.LogFilePath);
    }
    return true;
}

void ChooseSettingsFileToOpen(WindowHost& host, ConfigurationDialog& dialog) {
    // The dialog can be gone by the time a path is picked; the QPointer is then null, where a
    // plain reference would dangle.
    QPointer<ConfigurationDialog> opener(&dialog);
    PickRequest request = SettingsRequest({}, PickPurpose::OpenSettings, kMsgOpenSettings);
    Browser::Open(
        host.picker(), request,
        [&host, opener](const QString& path) {
            // The file is loaded first, whether or not the dialog still exists; only the refill
            // depends on it.
            if (UseSettingsFile(host, path) && opener) {
                opener->FillDialog();
            }
        },
        ButtonsBack(host));
}

void ChooseSettingsFileToSave(WindowHost& host, ConfigurationDialog& dialog) {
    QPointer<ConfigurationDialog> opener(&dialog);
    Browser::Open(
        host.picker(),
        SettingsRequest(host.configuration().settings.SettingsFilePath, PickPurpose::SaveSettingsAs,
                        kMsgSaveSettingsAs),
        [&host, opener](const QString& path) {
            if (!opener) {
                return;
            }
            // The settings file in use changes only once the new one is
            // written: a failed save leaves nothing pointing at a file that
            // is not there.
            const ConfigurationContext config = host.configuration();
            QString& inUse = config.settings.SettingsFilePath;
            // This has to be a copy: inUse refers to the record itself, so a second reference
            // would change along with it and leave nothing to restore.
            const QString previous = inUse;
            // Both paths are resolved the same way before they are compared, so saving to the file
            // already in use does not ask whether to replace it.
            const QString target =
                ResolvePathIgnoringCase(SettingsPathRule(path, config.programFolder));
            if (target != ResolvePathIgnoringCase(previous) &&
                !MayReplaceFile(config.boxes, config.messages, target)) {
                return;
            }
            // WriteDialogSettings takes its target from the record, so the path must be in place
            // before the call. Each false result, a further handover to the picker included, puts
            // the previous path back.
            inUse = target;
            if (!WriteDialogSettings(host, *opener)) {
                inUse = previous;
            }
        },
        ButtonsBack(host));
}

void ChooseSettingsFile(WindowHost& host) {
    Browser::Open(
        host.picker(),
        SettingsRequest(host.configuration().settings.SettingsFilePath, PickPurpose::LoadSettings,
                        kMsgOpenSettings),
        [&host](const QString& path) {
            // The last argument covers only a cancelled picker. A path that was picked but refused
            // must give the buttons back here.
            if (!UseSettingsFile(host, path)) {
                ButtonsBack(host)();
            }
        },
        ButtonsBack(host));
}

}  // namespace wendmark
