// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/config/SettingsFileChoice.h"

#include <QPointer>

#include "core/common/Messages.h"
#include "core/common/WindowSettingsFile.h"
#include "core/config/FieldRules.h"
#include "core/config/Settings.h"
#include "gui/common/WindowHost.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/Browser.h"

namespace wendmark {
namespace {

const QString kSettingsPattern = QStringLiteral("*.cfg");

SettingsContext ContextOf(const Program& program) {
    return SettingsContext{program.messages, program.timeSeparator, program.programFolder};
}

bool TimerWindowRunning(const Program& program) {
    return program.windowLookup.WindowExists(program.TimerWindowTitle());
}

void ShowBox(const Program& program, const QString& text, MessageIcon icon) {
    program.boxes.Show(text, program.messages[kMsgProgramName], icon, MessageButtons::Ok);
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

PickRequest SettingsRequest(const Program& program, PickPurpose purpose, int prompt) {
    PickRequest request;
    request.purpose = purpose;
    request.pattern = kSettingsPattern;
    request.currentValue = program.settings.SettingsFilePath;
    request.promptMessage = prompt;
    return request;
}

}  // namespace

void UseSettingsFile(WindowHost& host, const QString& path) {
    Program& program = host.program;
    program.settings.SettingsFilePath = path;
    LoadProgramSettings(program);
    if (MainWindowView* main = host.existingMainWindow()) {
        main->UpdateCaption();
        main->ShowLogFile(program.settings.LogFilePath);
    }
}

void SaveSettings(WindowHost& host, ConfigurationDialog& dialog) {
    Program& program = host.program;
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
        return;
    }
    if (MainWindowView* main = host.existingMainWindow();
        main != nullptr && !settings.LogFilePath.isEmpty()) {
        main->ShowLogFile(settings.LogFilePath);
    }
    if (outcome == CollectOutcome::HandedOver) {
        ChooseSettingsFileToSave(host, dialog);
        return;
    }
    FileError error;
    if (!WriteSettingsFile(settings, settings.SettingsFilePath, ContextOf(program), &error)) {
        ShowBox(program, m[kMsgSettingsNotWritten] + QLatin1Char('\n') + FileErrorText(error, m),
                MessageIcon::Critical);
        return;
    }
    program.configurationProblem = false;
    host.SetConfigurationChanged(false);
    // The settings are saved; the end of the run writes the window settings
    // again and tells a failure then.
    static_cast<void>(SaveWindowSettings(program));
    dialog.CloseAfterSave();
    if (MainWindowView* main = host.existingMainWindow()) {
        main->UpdateCaption();
        main->ShowLogFile(settings.LogFilePath);
    }
}

void ChooseSettingsFileToOpen(WindowHost& host, ConfigurationDialog& dialog) {
    QPointer<ConfigurationDialog> opener(&dialog);
    PickRequest request =
        SettingsRequest(host.program, PickPurpose::OpenSettings, kMsgOpenSettings);
    request.currentValue.clear();
    Browser::Open(
        host.program, request,
        [&host, opener](const QString& path) {
            UseSettingsFile(host, path);
            if (opener) {
                opener->FillDialog();
            }
        },
        ButtonsBack(host));
}

void ChooseSettingsFileToSave(WindowHost& host, ConfigurationDialog& dialog) {
    QPointer<ConfigurationDialog> opener(&dialog);
    Browser::Open(
        host.program,
        SettingsRequest(host.program, PickPurpose::SaveSettingsAs, kMsgSaveSettingsAs),
        [&host, opener](const QString& path) {
            if (opener) {
                host.program.settings.SettingsFilePath =
                    SettingsPathRule(path, host.program.programFolder);
                SaveSettings(host, *opener);
            }
        },
        ButtonsBack(host));
}

void ChooseSettingsFile(WindowHost& host) {
    Browser::Open(
        host.program, SettingsRequest(host.program, PickPurpose::LoadSettings, kMsgOpenSettings),
        [&host](const QString& path) { UseSettingsFile(host, path); }, ButtonsBack(host));
}

}  // namespace wendmark
