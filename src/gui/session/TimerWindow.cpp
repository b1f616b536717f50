// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/TimerWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/session/SessionRoute.h"
#include "gui/common/ControlNames.h"
#include "gui/config/SettingsFileChoice.h"
#include "gui/platform/SystemMenu.h"
#include "gui/session/HangUp.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TrayIndicator.h"

namespace wendmark {
namespace {

constexpr int kSwitchToPosition = 8;

constexpr int kWidthTwips = 3600;
constexpr int kHeightTwips = 2400;

}  // namespace

TimerWindow::TimerWindow(SessionHost& host)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      host_(host),
      context_(host.sessionWindows()) {
    // Other instances look for this one by its title, so both sides have to take it from
    // TimerWindowTitle.
    setWindowTitle(context_.TimerWindowTitle());
    // Closing this window must not make Qt quit by itself; closeEvent asks the host for that.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

    commandList_ = new QListWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(commandList_);
    // The filter sees the list's keys first, so that Enter runs the current entry and Alt+Space
    // opens the system menu.
    commandList_->installEventFilter(this);
    commandList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(commandList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RunCommand(item->text()); });
    systemMenu_ = new SystemMenu(this);
    connect(commandList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { systemMenu_->popup(commandList_->mapToGlobal(at)); });

    // Only the interval is set here; the timer stands still until SetTickRunning starts it.
    tickTimer_.setInterval(1000);
    connect(&tickTimer_, &QTimer::timeout, this, [this] { SessionTick(host_); });
    ApplyControlNames({{this, "LogTimer"}, {commandList_, "List1"}, {&tickTimer_, "Timer1"}});

    CentreOnScreen();
    LoadCommands();
    setWindowState(Qt::WindowMinimized);
}

TimerWindow::~TimerWindow() = default;

void TimerWindow::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For a free area of 1920 by 1040 at 0,0 the centre is 959,519, and a window of 240 by 160
        // goes to 839,439.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TimerWindow::AddCommand(const QString& text) {
    commandList_->addItem(text);
}
void TimerWindow::AddCommand(int message) {
    AddCommand(context_.messages[message]);
}

// The list as it stands before the timer mode shows its session commands. Under dial-up networking
// the headings, the watch entry and the end entry are left out.
void TimerWindow::LoadCommands() {
    const MessageCatalogue& m = context_.messages;
    if (!context_.UsesDialUpNetworking()) {
        // Entries are recognised by their text alone, so CanRun has to join the same two messages
        // to know a heading again.
        AddCommand(m[kMsgWatch] + m[kMsgWindowSuffix]);
        AddCommand(m[kMsgAlarm] + m[kMsgWindowSuffix]);
        AddCommand(m[kMsgTimer] + m[kMsgWindowSuffix]);
        AddCommand(kMsgWatchToFront);
        AddCommand(kMsgEndSession);
    }
    if (IsTrumpetWindowShown(host_)) {
        AddCommand(kMsgHangUpTrumpet);
    }
    for (const int message : {kMsgLoadSettings, kMsgExitWendmark, kMsgCancel}) {
        AddCommand(message);
    }
}

// Replaces the whole list. The flag changes together with it, because CanRun uses it to tell
// whether the timer mode has a session to end.
void TimerWindow::ShowSessionCommands() {
    commandList_->clear();
    sessionCommands_ = true;
    for (const int message : {kMsgHideWatch, kMsgAlarmOff, kMsgExitWendmark, kMsgWatchToFront,
                              kMsgEndSession, kMsgHangUp, kMsgCancel}) {
        AddCommand(message);
    }
}

void TimerWindow::ClearCommands() {
    commandList_->clear();
    sessionCommands_ = false;
}

void TimerWindow::HideWatch() {
    if (context_.settings.ShowWatch != 0) {
        // Passes the caption the entry has while the watch is shown, so that ReplaceCommand finds
        // it and turns it into the show entry.
        ToggleWatch(false, context_.messages[kMsgHideWatch]);
    }
}

void TimerWindow::PrepareForSession() {
    systemMenu_->ReplaceWithGreyed(kSwitchToPosition, QStringLiteral("S&witch To..."));
}

// The tray indicator follows the tick, so it shows the link as up exactly when the tick is set
// running. Starting a running timer begins its second anew.
void TimerWindow::SetTickRunning(bool running) {
    if (running) {
        tickTimer_.start();
    } else {
        tickTimer_.stop();
    }
    if (TrayIndicator* tray = host_.session().Tray()) {
        tray->ShowLink(running);
    }
}

QStringList TimerWindow::Commands() const {
    QStringList entries;
    for (int row = 0; row < commandList_->count(); ++row) {
        entries.append(commandList_->item(row)->text());
    }
    return entries;
}

// Renames the first exact match in place, so the entry keeps its row. Without a match, as after
// ClearCommands, nothing changes.
void TimerWindow::ReplaceCommand(const QString& entry, int message) {
    const QList<QListWidgetItem*> items = commandList_->findItems(entry, Qt::MatchExactly);
    if (!items.isEmpty()) {
        items.first()->setText(context_.messages[message]);
    }
}

// The list only changes this instance; the settings file keeps its values.
void TimerWindow::ToggleWatch(bool show, const QString& entry) {
    SetWatchShown(host_, show);
    context_.settings.ShowWatch = show ? 1 : 0;
    ReplaceCommand(entry, show ? kMsgHideWatch : kMsgShowWatch);
}

void TimerWindow::ToggleAlarm(bool armed, const QString& entry) {
    SettingsRecord& settings = context_.settings;
    // An alarm without minutes cannot be armed: at 0 both the setting and the entry stay as they
    // are, and the list goes on offering to switch it on.
    if (armed && settings.AlarmMinutes <= 0) {
        return;
    }
    settings.AlarmEnabled = armed ? 1 : 0;
    ReplaceCommand(entry, armed ? kMsgAlarmOff : kMsgAlarmOn);
}

// Finds the action by comparing the entry with the catalogue texts. Headings and the cancel entry
// match no branch, so choosing one only minimizes the window.
void TimerWindow::RunCommand(const QString& entry) {
    if (!isVisible()) {
        return;
    }
    // Done before the action, so that the list is out of the way of any window the action opens.
    showMinimized();
    const MessageCatalogue& m = context_.messages;
    const SessionMessageWindow* message = host_.session().ExistingMessage();
    const bool messageShown = message != nullptr && message->isVisible();
    if (entry == m[kMsgWatchToFront]) {
        if (context_.settings.ShowWatch != 0) {
            BringWatchToFront(host_);
        }
    } else if (entry == m[kMsgEndSession]) {
        // While the session message is up, it still has a start, an end or an alarm to deal with,
        // so no end is requested.
        if (!messageShown) {
            RequestSessionEnd(host_);
        }
    } else if (entry == m[kMsgHangUpTrumpet] || entry == m[kMsgHangUp]) {
        HangUpFromList(host_);
    } else if (entry == m[kMsgLoadSettings]) {
        ChooseSettingsFile(host_);
    } else if (entry == m[kMsgExitWendmark]) {
        close();
    } else if (entry == m[kMsgHideWatch]) {
        ToggleWatch(false, entry);
    } else if (entry == m[kMsgShowWatch]) {
        ToggleWatch(true, entry);
    } else if (entry == m[kMsgAlarmOff]) {
        ToggleAlarm(false, entry);
    } else if (entry == m[kMsgAlarmOn]) {
        ToggleAlarm(true, entry);
    }
}

// Tells whether an entry has something to act on at this moment. The state is asked for afresh at
// each call, and entries without a rule of their own, such as cancel, pass.
bool TimerWindow::CanRun(const QString& entry) {
    const MessageCatalogue& m = context_.messages;
    const SettingsRecord& settings = context_.settings;
    for (const int heading : {kMsgWatch, kMsgAlarm, kMsgTimer}) {
        if (entry == m[heading] + m[kMsgWindowSuffix]) {
            return false;
        }
    }
    if (entry == m[kMsgWatchToFront]) {
        // The setting alone is not enough: the watch itself has to exist as well.
        return settings.ShowWatch != 0 && Watch(host_) != nullptr;
    }
    if (entry == m[kMsgEndSession]) {
        // The timer mode has a session to end only while its link is up.
        return context_.mode != RunMode::Timer || sessionCommands_;
    }
    if (entry == m[kMsgHangUpTrumpet] || entry == m[kMsgHangUp]) {
        // One rule serves both hang-up entries, as they share one action in RunCommand.
        return context_.UsesDialUpNetworking() || IsTrumpetWindowShown(host_);
    }
    if (entry == m[kMsgAlarmOn]) {
        return settings.AlarmMinutes > 0;
    }
    return true;
}

void TimerWindow::closeEvent(QCloseEvent* event) {
    // Whatever ends the instance, a start still waiting for its
    // confirmation is recorded first, so that the end can find it.
    AcceptPendingStart(host_.sessionRun());
    host_.QuitProgram();
    // Ignoring the event keeps Qt from closing the window itself; the ending is left to
    // QuitProgram above.
    event->ignore();
}

void TimerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Applies when the window returns to its normal state, not when it is minimized or maximized.
    // It is centred again and its first entry selected, so that Enter works at once.
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowNoState) {
        CentreOnScreen();
        if (commandList_->count() > 0) {
            commandList_->setCurrentRow(0);
        }
    }
}

// Returning true keeps a handled key from the list. Enter without a current entry falls through to
// the base class.
bool TimerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == commandList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            commandList_->currentItem() != nullptr) {
            RunCommand(commandList_->currentItem()->text());
            return true;
        }
        // The modifiers have to be Alt alone: Ctrl+Alt+Space is passed on.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
            systemMenu_->popup(mapToGlobal(QPoint(0, 0)));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
