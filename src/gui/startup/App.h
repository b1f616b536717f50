// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "core/common/Program.h"
#include "core/startup/ProgramRun.h"
#include "gui/session/SessionHost.h"

namespace wendmark {

class HelpWindow;
class MainWindow;
class SessionInstance;
class SessionWindowSteps;
class TrayService;

// One run of the windowed program: the main window and the session
// instance beside the run's records. Built by the process entry and handed
// to every mode; the windows see it only as their WindowHost or
// SessionHost.
class App final : public ProgramRun, public SessionHost {
  public:
    explicit App(Program& program);
    ~App() override;

    // The one program record of the run, whichever side asks.
    using ProgramRun::program;

    // A failure that ends the run is shown in a box.
    void ReportFailure(const QString& text) override;

    // The main window, made when first asked for and kept until the process
    // ends.
    MainWindow& mainWindow();
    bool hasMainWindow() const { return mainWindow_ != nullptr; }
    MainWindowView& mainWindowView() override;
    MainWindowView* existingMainWindow() override;
    SessionInstance& session() override;
    SessionInstance* existingSession() const override { return session_.get(); }

    void SetTray(TrayService* tray) { tray_ = tray; }
    TrayService* tray() const override { return tray_; }

    void SetConfigurationDialogOpen(bool open) override { configurationDialogOpen_ = open; }
    bool configurationDialogOpen() const override { return configurationDialogOpen_; }
    void SetConfigurationChanged(bool changed) override { configurationChanged_ = changed; }
    bool configurationChanged() const override { return configurationChanged_; }
    void SetSaveConfigurationAs(std::function<void()> save) override {
        saveConfigurationAs_ = std::move(save);
    }

    void CloseTimerWindow() override;
    SessionRun& sessionRun() override { return *this; }
    // Through the desktop or, where it cannot, in a help window of its own.
    void ShowHelp(int context = 1) override;
    void QuitProgram() override;
    void EndProgram(int status = 0) override { ProgramRun::EndProgram(status); }
    void SaveWindowSettingsAndEnd(int status = 0) override {
        ProgramRun::SaveWindowSettingsAndEnd(status);
    }
    // The help's contents in the program's own help window, beside the
    // window and not over it, which keeps the focus: a desktop browser
    // would open wherever it likes.
    void ShowHelpBeside(QWidget& window);

  private:
    HelpWindow& OwnHelpWindow();

    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<SessionInstance> session_;
    std::unique_ptr<HelpWindow> helpWindow_;
    QObject helpRequests_;
    bool configurationDialogOpen_ = false;
    bool configurationChanged_ = false;
    std::function<void()> saveConfigurationAs_;
    TrayService* tray_ = nullptr;
    std::unique_ptr<SessionWindowSteps> sessionWindowSteps_;
};

}  // namespace wendmark
