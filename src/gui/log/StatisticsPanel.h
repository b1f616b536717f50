// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "core/log/LogStatistics.h"
#include "gui/common/WindowContexts.h"

namespace wendmark {

class ChartView;
class MainWindowView;

// The statistics of the main window: the date range panel with its quick
// buttons and, over it, the results.
class StatisticsPanel final : public QWidget {
    Q_OBJECT
  public:
    StatisticsPanel(LogWindowContext context, MainWindowView& host, QWidget* parent);

    void AssignTexts();

    // The main window's statistics button.
    void ShowStatistics();
    // The date panel alone: the hot spot's double click.
    void ShowDates();
    void FirstSessionDate();
    void ComputeStatistics();
    void HideResults();
    void CloseStatistics();
    // The chart of the range just computed, in a window of its own.
    void ShowChart();

    bool ResultsShown() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* MakeButton(QWidget* parent, QRect place);
    QLabel* MakeLabel(QRect place, bool bold = false);
    QLineEdit* MakeBox(QRect place);
    void NameControls();
    void BuildResults();
    void ConnectButtons();
    void SetQuickDate(QLineEdit* box, QuickDate which);
    void CheckOrder(DateBox edited, DateCheck when = DateCheck::Finished);
    void SetBoxes(const StatisticsRange& range);
    StatisticsContext Context() const;

    LogWindowContext context_;
    MainWindowView& host_;

    QLabel* fromGroup_;
    QLabel* toGroup_;
    QLabel* fromPrompt_;
    QLabel* toPrompt_;
    QLineEdit* fromBox_;
    QLineEdit* toBox_;
    QPushButton* firstSessionButton_;
    QPushButton* thisYearButton_;
    QPushButton* thisMonthButton_;
    QPushButton* lastMonthButton_;
    QPushButton* endOfLastMonthButton_;
    QPushButton* nowButton_;
    QPushButton* computeButton_;
    QPushButton* closeButton_;

    QWidget* resultsView_;
    QLabel* resultsText_;
    QPushButton* resultsCloseButton_;
    QPushButton* chartButton_;
    // The range of the last computation, for its chart.
    QDate chartFrom_;
    QDate chartTo_;
    QPointer<ChartView> chart_;
};

}  // namespace wendmark
