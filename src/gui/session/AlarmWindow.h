// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QWidget>

#include "gui/common/WindowContexts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace wendmark {

class SessionHost;

// The small alarm window: an account of the interval, or an entry box for a
// new one, and up to three buttons.
class AlarmWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit AlarmWindow(SessionHost& host);

    // The account, with the buttons "New interval..." and "Close".
    void ShowAccount(const QString& text);
    void SetAccountText(const QString& text);
    QString AccountText() const;
    // The entry box holding the interval, selected, with the focus.
    void BeginIntervalEdit(const QString& intervalText);
    QString EnteredMinutes() const;
    bool IsEditingInterval() const;
    // Next to the watch, and wholly inside the screen's free area.
    void PlaceBeside(const QRect& watch);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void IntervalButtonPressed();
    void LayOutButtons();

    SessionHost& host_;
    const SessionWindowContext context_;
    QLabel* account_;
    QLabel* entryCaption_;
    QLineEdit* entry_;
    QLabel* unit_;
    QPushButton* intervalButton_;
    QPushButton* closeButton_;
    QPushButton* hideButton_;
};

}  // namespace wendmark
