// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/config/SettingsFileChoice.h"

#include <QPointer>

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/config/FieldRules.h"
#include "core/config/Settings.h"
#include "core/platform/FileLookup.h"
#include "gui/common/WindowHost.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/Browser.h"

namespace wendmark {
namespace {

const QString kSettingsPattern = QStringLiteral("*.cfg");

bool TimerWindowRunning(WindowLookup& windows, const MessageCatalogue& messages) {
    return windows.WindowExists(TimerWindowTitle(messages));
}

void ShowBox(MessageBoxes& boxes, const MessageCatalogue& messages, const QString& text,
             MessageIcon icon) {
    boxes.Show(text, messages[kMsgProgramName], icon, MessageButtons::Ok);
}

// The main window's buttons come back when the picker is cancelled, unless
// the dialog that opened it is still open.
std::function<void()> ButtonsBack(WindowHost& host) {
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
    Program& program = host.program;
    const QString full =
        path.contains(QLatin1Char('/')) ? path : program.programFolder + QLatin1Char('/') + path;
    // A file that is not there, or not ours to read, would put defaults in
    // place of the user's settings and then be remembered.
    FileError error;
    if (!CheckSettingsFile(full, &error)) {
        ShowBox(program.boxes, program.messages, FileErrorText(error, program.messages),
                MessageIcon::Critical);
        return false;
    }
    program.settings.SettingsFilePath = full;
    LoadProgramSettings(program);
    if (MainWindowView* main = host.existingMainWindow()) {
        main->UpdateCaption();
        main->ShowLogFile(program.settings.LogFilePath);
    }
    return true;
}

void SaveSettings(WindowHost& host, ConfigurationDialog& dialog) {
    (void)WriteDialogSettings(host, dialog);
}

bool WriteDialogSettings(WindowHost& host, ConfigurationDialog& dialog) {
    Program& program = host.program;
    const MessageCatalogue& m = program.messages;
    if (TimerWindowRunning(program.windowLookup, m)) {
        ShowBox(program.boxes, m, m[kMsgSavedDuringSession], MessageIcon::Information);
    }
    SettingsRecord& settings = program.settings;
    QString notAnAmount;
    const CollectOutcome outcome =
        CollectDialog(dialog.Fields(), settings,
                      DialogContext{m, program.timeSeparator, program.programFolder,
                                    program.configurationProblem},
                      &notAnAmount);
    if (outcome == CollectOutcome::NotAnAmount) {
        ShowBox(program.boxes, m,
                QLatin1Char('"') + notAnAmount + QStringLiteral("\" ") + m[kMsgNotAnAmount],
                MessageIcon::Exclamation);
        return false;
    }
    if (MainWindowView* main = host.existingMainWindow();
        main != nullptr && !settings.LogFilePath.isEmpty()) {
        main->ShowLogFile(settings.LogFilePath);
    }
    if (outcome == CollectOutcome::HandedOver) {
        ChooseSettingsFileToSave(host, dialog);
        return false;
    }
    FileError error;
    if (!WriteSettingsFile(settings, settings.SettingsFilePath,
                           SettingsContext{m, program.timeSeparator, program.programFolder},
                           &error)) {
        ShowBox(program.boxes, m,
                m[kMsgSettingsNotWritten] + QLatin1Char('\n') + FileErrorText(error, m),
                MessageIcon::Critical);
        return false;
    }
    program.configurationProblem = false;
    host.SetConfigurationChanged(false);
    // The settings are saved; the end of the run writes the window settings
    // again and tells a failure then.
    static_cast<void>(SaveWindowSettings(program.windowFile()));
    dialog.CloseAfterSave();
    if (MainWindowView* main = host.existingMainWindow()) {
        main->UpdateCaption();
        main->ShowLogFile(settings.LogFilePath);
    }
    return true;
}

void ChooseSettingsFileToOpen(WindowHost& host, ConfigurationDialog& dialog) {
    QPointer<ConfigurationDialog> opener(&dialog);
    PickRequest request = SettingsRequest({}, PickPurpose::OpenSettings, kMsgOpenSettings);
    Browser::Open(
        host.picker(), request,
        [&host, opener](const QString& path) {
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
        SettingsRequest(host.program.settings.SettingsFilePath, PickPurpose::SaveSettingsAs,
                        kMsgSaveSettingsAs),
        [&host, opener](const QString& path) {
            if (!opener) {
                return;
            }
            // The settings file in use changes only once the new one is
            // written: a failed save leaves nothing pointing at a file that
            // is not there.
            Program& program = host.program;
            QString& inUse = program.settings.SettingsFilePath;
            const QString previous = inUse;
            const QString target =
                ResolvePathIgnoringCase(SettingsPathRule(path, program.programFolder));
            if (target != ResolvePathIgnoringCase(previous) &&
                !MayReplaceFile(program.boxes, program.messages, target)) {
                return;
            }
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
        SettingsRequest(host.program.settings.SettingsFilePath, PickPurpose::LoadSettings,
                        kMsgOpenSettings),
        [&host](const QString& path) {
            if (!UseSettingsFile(host, path)) {
                ButtonsBack(host)();
            }
        },
        ButtonsBack(host));
}

}  // namespace wendmark
