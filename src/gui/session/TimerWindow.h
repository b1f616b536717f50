// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QTimer>
#include <QWidget>

#include "gui/common/WindowContexts.h"

class QListWidget;
class QListWidgetItem;

namespace wendmark {

class SessionHost;
class SystemMenu;

// The visible handle of a running session instance, titled "Wendmark
// Timer": other runs of the program find the instance by that title. It
// carries the one-second tick and a list of commands, each dispatched by
// its catalogue text.
class TimerWindow final : public QWidget {
  public:
    explicit TimerWindow(SessionHost& host);
    ~TimerWindow() override;

    // Greys the "switch to" entry of the system menu for the session.
    void PrepareForSession();
    void SetTickRunning(bool running);
    bool TickRunning() const { return tickTimer_.isActive(); }
    // The commands of a connected session, in place of those of the load.
    void ShowSessionCommands();
    void ClearCommands();
    // Hides the watch as the list's entry does, so that the entry then
    // shows it again.
    void HideWatch();
    // The command list's action for an entry's text.
    void RunCommand(const QString& entry);
    // Whether the entry would do anything now: the headings never do, and
    // some entries only while a link is up or a window is there to act on.
    bool CanRun(const QString& entry);
    // The entries of the command list, in order.
    QStringList Commands() const;
    SystemMenu& systemMenu() { return *systemMenu_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LoadCommands();
    void AddCommand(int message);
    void AddCommand(const QString& text);
    void ReplaceCommand(const QString& entry, int message);
    void CentreOnScreen();
    void ToggleWatch(bool show, const QString& entry);
    void ToggleAlarm(bool armed, const QString& entry);

    SessionHost& host_;
    const SessionWindowContext context_;
    bool sessionCommands_ = false;
    QListWidget* commandList_;
    QTimer tickTimer_;
    SystemMenu* systemMenu_;
};

}  // namespace wendmark
