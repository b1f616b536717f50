// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QWidget>

#include "core/log/StatisticsChart.h"
#include "gui/common/WindowContexts.h"

class QPainter;

namespace wendmark {

// The words around the chart: the range it covers, the headings, and the
// legend of the volume (shown only where the range holds byte counts).
struct ChartTexts {
    QString range;
    QString minutes;
    QString charge;
    QString volume;
    QString received;
    QString sent;
};

ChartTexts ChartTextsFor(const ChartData& chart, const QString& rangeText,
                         const MessageCatalogue& messages);

// The chart into the rectangle: the range on top, the minutes on line,
// below them the charge and, where sessions of the range have byte counts,
// the megabytes received and sent, one bar per day or month, drawn the same
// on the screen, into a picture and on paper.
void PaintChart(QPainter& painter, const QRect& area, const ChartData& chart,
                const ChartTexts& texts, const QLocale& locale);

// The window of the chart, with its print, save and close buttons. It
// deletes itself when closed.
class ChartView final : public QWidget {
    Q_OBJECT
  public:
    ChartView(LogWindowContext context, ChartData chart, const QString& rangeText, QWidget* parent);

    // The chart as a picture of the size given.
    QImage Render(const QSize& size) const;
    void PrintChart();
    // Opens the picker for the picture's name.
    void SaveChart();
    // Writes the picture; an existing file is replaced only when the user
    // agrees, a failure is told in a box.
    void SaveChartTo(const QString& path);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect ChartArea() const;

    LogWindowContext context_;
    ChartData chart_;
    ChartTexts texts_;

    QPushButton* printButton_;
    QPushButton* saveButton_;
    QPushButton* closeButton_;
};

}  // namespace wendmark
