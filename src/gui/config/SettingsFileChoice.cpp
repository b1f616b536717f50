// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/config/SettingsFileChoice.h"

#include <QPointer>

#include "core/common/Messages.h"
#include "core/config/FieldRules.h"
#include "core/config/Settings.h"
#include "core/platform/FileLookup.h"
#include "core/startup/WindowSettingsFile.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/Browser.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"

namespace wendmark {
namespace {

const QString kSettingsPattern = QStringLiteral("*.cfg");

SettingsContext ContextOf(const Program& program) {
    return SettingsContext{program.messages, program.timeSeparator, program.programFolder};
}

bool TimerWindowRunning(const Program& program) {
    return program.windowLookup != nullptr &&
           program.windowLookup->WindowExists(program.TimerWindowTitle());
}

void ShowBox(const Program& program, const QString& text, MessageIcon icon) {
    program.boxes->Show(text, program.messages[kMsgProgramName], icon, MessageButtons::Ok);
}

// The main window's buttons come back when the picker is cancelled, unless
// the dialog that opened it is still open.
std::function<void()> ButtonsBack(App& app) {
    return [&app] {
        if (app.hasMainWindow()) {
            app.mainWindow().EnableDialogButtons();
        }
    };
}

PickRequest SettingsRequest(const Program& program, PickPurpose purpose, int prompt) {
    PickRequest request;
    request.purpose = purpose;
    request.pattern = kSettingsPattern;
    request.currentValue = program.settings.SettingsFilePath;
    request.promptMessage = prompt;
    return request;
}

}  // namespace

bool UseSettingsFile(App& app, const QString& path) {
    Program& program = app.program;
    const QString full =
        path.contains(QLatin1Char('/')) ? path : program.programFolder + QLatin1Char('/') + path;
    // A file that is not there, or not ours to read, would put defaults in
    // place of the user's settings and then be remembered.
    FileError error;
    if (!CheckSettingsFile(full, &error)) {
        ShowBox(program, FileErrorText(error, program.messages), MessageIcon::Critical);
        return false;
    }
    program.settings.SettingsFilePath = full;
    LoadProgramSettings(program);
    if (app.hasMainWindow()) {
        app.mainWindow().UpdateCaption();
        app.mainWindow().ShowLogFile(program.settings.LogFilePath);
    }
    return true;
}

void SaveSettings(App& app, ConfigurationDialog& dialog) {
    (void)WriteDialogSettings(app, dialog);
}

bool WriteDialogSettings(App& app, ConfigurationDialog& dialog) {
    Program& program = app.program;
    const MessageCatalogue& m = program.messages;
    if (TimerWindowRunning(program)) {
        ShowBox(program, m[kMsgSavedDuringSession], MessageIcon::Information);
    }
    SettingsRecord& settings = program.settings;
    QString notAnAmount;
    const CollectOutcome outcome =
        CollectDialog(dialog.Fields(), settings,
                      DialogContext{m, program.timeSeparator, program.programFolder,
                                    program.configurationProblem},
                      &notAnAmount);
    if (outcome == CollectOutcome::NotAnAmount) {
        ShowBox(program,
                QLatin1Char('"') + notAnAmount + QStringLiteral("\" ") + m[kMsgNotAnAmount],
                MessageIcon::Exclamation);
        return false;
    }
    if (!settings.LogFilePath.isEmpty() && app.hasMainWindow()) {
        app.mainWindow().ShowLogFile(settings.LogFilePath);
    }
    if (outcome == CollectOutcome::HandedOver) {
        ChooseSettingsFileToSave(app, dialog);
        return false;
    }
    FileError error;
    if (!WriteSettingsFile(settings, settings.SettingsFilePath, ContextOf(program), &error)) {
        ShowBox(program, m[kMsgSettingsNotWritten] + QLatin1Char('\n') + FileErrorText(error, m),
                MessageIcon::Critical);
        return false;
    }
    program.configurationProblem = false;
    app.SetConfigurationChanged(false);
    SaveWindowSettings(program);
    dialog.CloseAfterSave();
    if (app.hasMainWindow()) {
        app.mainWindow().UpdateCaption();
        app.mainWindow().ShowLogFile(settings.LogFilePath);
    }
    return true;
}

void ChooseSettingsFileToOpen(App& app, ConfigurationDialog& dialog) {
    QPointer<ConfigurationDialog> opener(&dialog);
    PickRequest request = SettingsRequest(app.program, PickPurpose::OpenSettings, kMsgOpenSettings);
    request.currentValue.clear();
    Browser::Open(
        app.program, request,
        [&app, opener](const QString& path) {
            if (UseSettingsFile(app, path) && opener) {
                opener->FillDialog();
            }
        },
        ButtonsBack(app));
}

void ChooseSettingsFileToSave(App& app, ConfigurationDialog& dialog) {
    QPointer<ConfigurationDialog> opener(&dialog);
    Browser::Open(
        app.program, SettingsRequest(app.program, PickPurpose::SaveSettingsAs, kMsgSaveSettingsAs),
        [&app, opener](const QString& path) {
            if (!opener) {
                return;
            }
            // The settings file in use changes only once the new one is
            // written: a failed save leaves nothing pointing at a file that
            // is not there.
            Program& program = app.program;
            QString& inUse = program.settings.SettingsFilePath;
            const QString previous = inUse;
            const QString target =
                ResolvePathIgnoringCase(SettingsPathRule(path, program.programFolder));
            if (target != ResolvePathIgnoringCase(previous) &&
                !MayReplaceFile(*program.boxes, program.messages, target)) {
                return;
            }
            inUse = target;
            if (!WriteDialogSettings(app, *opener)) {
                inUse = previous;
            }
        },
        ButtonsBack(app));
}

void ChooseSettingsFile(App& app) {
    Browser::Open(
        app.program, SettingsRequest(app.program, PickPurpose::LoadSettings, kMsgOpenSettings),
        [&app](const QString& path) {
            if (!UseSettingsFile(app, path)) {
                ButtonsBack(app)();
            }
        },
        ButtonsBack(app));
}

}  // namespace wendmark
