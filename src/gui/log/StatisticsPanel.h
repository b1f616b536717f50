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

namespace wendmark {

class ChartView;
class MainWindow;
struct Program;

// The statistics of the main window: the date range panel with its quick
// buttons (`Statistics_Info`) and, over it, the results (`Statistics_Dialogue`).
class StatisticsPanel final : public QWidget {
    Q_OBJECT
  public:
    StatisticsPanel(Program& program, MainWindow& host, QWidget* parent);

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
    QPushButton* MakeButton(QWidget* parent, const char* name, QRect place);
    QLabel* MakeLabel(QRect place, bool bold = false);
    QLineEdit* MakeBox(const char* name, QRect place);
    void BuildResults();
    void ConnectButtons();
    void SetQuickDate(QLineEdit* box, QuickDate which);
    void CheckOrder(DateBox edited, DateCheck when = DateCheck::Finished);
    void SetBoxes(const StatisticsRange& range);
    StatisticsContext Context() const;

    Program& program_;
    MainWindow& host_;

    QLabel* fromGroup_;
    QLabel* toGroup_;
    QLabel* fromPrompt_;
    QLabel* toPrompt_;
    QLineEdit* Text3;
    QLineEdit* Text17;
    QPushButton* Command31;
    QPushButton* Command37;
    QPushButton* Command35;
    QPushButton* Command39;
    QPushButton* Command38;
    QPushButton* Command32;
    QPushButton* Command34;
    QPushButton* Command33;

    QWidget* Statistics_Dialogue;
    QLabel* Label41;
    QPushButton* Command30;
    QPushButton* ChartButton;
    // The range of the last computation, for its chart.
    QDate chartFrom_;
    QDate chartTo_;
    QPointer<ChartView> chart_;
};

}  // namespace wendmark
