// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLabel>
#include <QWidget>

namespace wendmark {

// The framed area over the main window's upper part in which the history,
// statistics, cost test and About panels are shown, one at a time, under a
// title strip that names the open panel.
class DialoguePanel final : public QWidget {
    Q_OBJECT
  public:
    explicit DialoguePanel(QWidget* parent);

    void SetTitle(const QString& title);
    QString title() const;

    // Moves a hosted panel to the place that every panel shares.
    void PlacePanel(QWidget* panel) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* titleStrip_;
};

}  // namespace wendmark
