// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <functional>

#include "core/common/Program.h"
#include "core/install/InstallContext.h"
#include "gui/common/WindowContexts.h"

class QWidget;

namespace wendmark {

class TrayService;

// The main window as the other windows see it: the log it shows, its
// caption and buttons, and the dialogue area where the log panels open.
class MainWindowView {
  public:
    virtual ~MainWindowView() = default;

    // The window itself, as the parent of the windows that belong to it.
    virtual QWidget& Widget() = 0;
    virtual bool IsShown() const = 0;
    virtual void ShowLogFile(const QString& path) = 0;
    virtual void UpdateCaption() = 0;
    virtual void EnableDialogButtons() = 0;
    virtual void DisableDialogButtons() = 0;

    // A panel opens in the dialogue area under its title and closes there;
    // the main window comes to the front again after.
    virtual void OpenPanel(const QString& title, QWidget* panel) = 0;
    virtual void ClosePanel(QWidget* panel) = 0;
    virtual void SetPanelTitle(const QString& title) = 0;
    virtual void Raise() = 0;
};

// What a window asks of the windowed run it belongs to: the program's
// records, help, the notification area, the configuration dialog's state,
// the main window if there is one, and the ways the run ends. The run
// (gui/startup App) gives it; a window is handed this, never the run.
class WindowHost {
  public:
    explicit WindowHost(Program& program) : program(program) {}
    virtual ~WindowHost() = default;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The parts of the run as the file picker, the log's windows, the log
    // viewer's place, the configuration dialog, installing, the windows of
    // a running session and the main window take them.
    PickerContext picker() const;
    LogWindowContext logWindows() const;
    ViewerPlaces viewerPlaces() const;
    ConfigurationContext configuration() const;
    InstallContext install() const;
    SessionWindowContext sessionWindows() const;
    MainWindowContext mainWindow() const;

    // The main window, made when first asked for; or the one there is, if
    // any.
    virtual MainWindowView& mainWindowView() = 0;
    virtual MainWindowView* existingMainWindow() = 0;
    // The desktop's notification area, when the process has one to offer.
    virtual TrayService* tray() const = 0;

    // Opens the help at a context number (1, its contents, by default).
    virtual void ShowHelp(int context = 1) = 0;

    // The configuration dialog tells whether it is open and holds changes;
    // the orderly exit asks about those changes and saves them under a
    // chosen name through the action given.
    virtual void SetConfigurationDialogOpen(bool open) = 0;
    virtual bool configurationDialogOpen() const = 0;
    virtual void SetConfigurationChanged(bool changed) = 0;
    virtual bool configurationChanged() const = 0;
    virtual void SetSaveConfigurationAs(std::function<void()> save) = 0;

    // The orderly exit: may ask about unsaved configuration changes and then
    // stay; otherwise writes the window settings and ends.
    virtual void QuitProgram() = 0;
    // Ends the process with the status once control is back in the event
    // loop; nothing more is written. The caller returns after it.
    virtual void EndProgram(int status = 0) = 0;
    // Writes the window settings, then ends; a failure is told in a box.
    virtual void SaveWindowSettingsAndEnd(int status = 0) = 0;

  protected:
    // Only the host reads the run's record, to hand out the parts above.
    Program& program;
};

}  // namespace wendmark
