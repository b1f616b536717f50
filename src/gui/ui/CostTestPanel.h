// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/charges/ChargeEngine.h"
#include "core/charges/CostTestEntries.h"

namespace wendmark {

class Clock;

// Prices any interval with the current rates: a start and an end, typed or
// filled by the shortcut buttons, and a report in place of the boxes.
class CostTestPanel final : public QWidget {
    Q_OBJECT
  public:
    CostTestPanel(const CostTestContext& run, const Clock& clock, QWidget* parent);

    void AssignTexts();
    void FocusFirstBox();

  signals:
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* MakeLabel(QRect place, Qt::Alignment alignment, bool bold = false);
    QLineEdit* MakeBox(int left, int top, int helpTopic);
    QPushButton* MakeButton(QWidget* parent, QRect place);
    void NameControls();
    void BuildResultView();
    void ConnectButtons();

    CostTestEntries ReadBoxes() const;
    void WriteBoxes(const CostTestEntries& entries);
    template <typename Press>
    void PressShortcut(Press press);

    void RunTest();
    void ShowReport(const QString& report);
    void HideReport();

    const CostTestContext run_;
    const Clock& clock_;
    // Which "now" buttons have been pressed; the texts live in the boxes.
    CostTestEntries pressed_;

    QLineEdit* startTime_;
    QLineEdit* startDate_;
    QLineEdit* endTime_;
    QLineEdit* endDate_;
    QLineEdit* volume_;
    QLabel* startCaption_;
    QLabel* endCaption_;
    QLabel* quickCaption_;
    QLabel* startTimeLabel_;
    QLabel* startDateLabel_;
    QLabel* endTimeLabel_;
    QLabel* endDateLabel_;
    QLabel* volumeLabel_;
    QPushButton* startNow_;
    QPushButton* startToday_;
    QPushButton* sameDay_;
    QPushButton* endNow_;
    QPushButton* endToday_;
    QPushButton* test_;
    QPushButton* close_;

    QWidget* resultView_;
    QLabel* report_;
    QPushButton* ok_;
};

}  // namespace wendmark
