// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "gui/common/WindowContexts.h"
#include "gui/session/Alarm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wendmark {

class SessionHost;
class SessionLog;

// The bar that shows how much of the countdown is left: red over a grey
// track, captioned with the remaining seconds.
class CountdownBar final : public QWidget {
  public:
    explicit CountdownBar(QWidget* parent);
    // Width in twips of the red part, and its caption.
    void Set(int barTwips, const QString& caption);
    int TrackTwips() const;
    int BarTwips() const { return barTwips_; }
    QString Caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int barTwips_ = 0;
    QString caption_;
};

// The dialog that confirms a session's start, reports its end and rings
// the alarm. Its state is the caption of its state button, one of the
// catalogue texts below; each state gives the two buttons their meaning.
class SessionMessageWindow final : public QWidget {
  public:
    enum State {
        kStartShown = 115,
        kTitleTyped = 116,
        kCommentTyped = 117,
        kMinutesTyped = 118,
        kAlarmShown = 119,
        kEndShown = 120,
    };

    explicit SessionMessageWindow(SessionHost& host);
    ~SessionMessageWindow() override;

    // The start has been recorded but its log-in line is still to come; the
    // log keeps it until the start is accepted.
    void PrepareStart(std::unique_ptr<SessionLog> log);
    // The end has been written; the log takes a comment.
    void PrepareEnd(std::unique_ptr<SessionLog> log, const QString& report);
    // The captions and labels that never change.
    void SetFixedTexts();
    // Shows the window and starts its countdown from now.
    void ShowWithCountdown();
    // The time's-up message of an alarm; a new alarm is then asked for as
    // that kind's (minutes, or a share of the allowance).
    void ShowAlarm(const QString& text, AlarmKind kind = AlarmKind::Minutes);

    int State() const { return state_; }
    bool IsStartPending() const;
    bool IsShownForAlarm() const;
    void StopCountdown();
    bool CountdownRunning() const { return countdownTimer_.isActive(); }
    // Hides the window, with its countdown stopped and its bar reset.
    void HideAndReset();

    // The primary button's action in the current state.
    void AcceptSessionMessage();
    // The state button's action in the current state.
    void AdvanceState();
    // One step of the countdown; the primary action when it runs out.
    void SessionMessageCountdown();
    // Writes the pending log-in line without asking; the instance is ending.
    void AcceptPendingStart();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void NameControls();
    void SetState(int state);
    void SetInformation(const QString& text);
    void ShowOnly(QWidget* field);
    void Relayout();
    void ResetCountdownBar();
    void StopCountdownForTyping();
    void AcceptStart();
    void AskForTitle();
    void SaveTitle();
    void AskForComment();
    void SaveComment();
    void AskForMinutes();
    void ApplyMinutes();
    void HangUpNow();
    bool WriteLogInLine();

    SessionHost& host_;
    const SessionWindowContext context_;
    std::unique_ptr<SessionLog> log_;
    int state_ = kStartShown;
    bool startPending_ = false;
    AlarmKind alarmKind_ = AlarmKind::Minutes;

    QLabel* titleLabel_;
    QLabel* versionLabel_;
    QLabel* information_;
    QLineEdit* titleField_;
    QPlainTextEdit* commentField_;
    QLineEdit* minutesField_;
    QLabel* minutesLabel_;
    QLabel* minutesUnit_;
    CountdownBar* countdown_;
    QPushButton* acceptButton_;
    QPushButton* stateButton_;
    QPushButton* hangUpButton_;
    QTimer countdownTimer_;
    QElapsedTimer shownFor_;
};

}  // namespace wendmark
