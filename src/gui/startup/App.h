// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "core/common/Program.h"
#include "core/startup/ProgramRun.h"

namespace wendmark {

class HelpWindow;
class MainWindow;
class SessionInstance;
class SessionWindowSteps;
class TrayService;

// One run of the windowed program: the main window and the session
// instance beside the run's records. Built by the process entry and handed
// to every mode.
class App final : public ProgramRun {
  public:
    explicit App(Program& program);
    ~App() override;

    // A failure that ends the run is shown in a box.
    void ReportFailure(const QString& text) override;

    // The main window and the session instance, each made when first asked
    // for and kept until the process ends.
    MainWindow& mainWindow();
    bool hasMainWindow() const { return mainWindow_ != nullptr; }
    SessionInstance& session();
    SessionInstance* existingSession() const { return session_.get(); }

    // The desktop's notification area, when the process has one to offer.
    void SetTray(TrayService* tray) { tray_ = tray; }
    TrayService* tray() const { return tray_; }

    // The configuration dialog tells whether it is open and holds changes;
    // the orderly exit asks about those changes and saves them under a
    // chosen name through the action given.
    void SetConfigurationDialogOpen(bool open) { configurationDialogOpen_ = open; }
    bool configurationDialogOpen() const { return configurationDialogOpen_; }
    void SetConfigurationChanged(bool changed) { configurationChanged_ = changed; }
    bool configurationChanged() const { return configurationChanged_; }
    void SetSaveConfigurationAs(std::function<void()> save) {
        saveConfigurationAs_ = std::move(save);
    }

    // Closes the running session's timer window: this process's own
    // directly, another process's by sending it Alt+F4. No such window is
    // not an error.
    void CloseTimerWindow() override;
    // Opens the help at a context number (1, its contents, by default),
    // through the desktop or, where it cannot, in a help window of its own.
    void ShowHelp(int context = 1);
    // The help's contents in the program's own help window, beside the
    // window and not over it, which keeps the focus: a desktop browser
    // would open wherever it likes.
    void ShowHelpBeside(QWidget& window);
    // The orderly exit: may ask about unsaved configuration changes and then
    // stay; otherwise writes the window settings and ends.
    void QuitProgram();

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
