// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/ChartView.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/common/Twips.h"
#include "core/log/LogStatistics.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"
#include "gui/common/ControlNames.h"
#include "gui/common/Pictures.h"
#include "gui/common/Style.h"
#include "gui/log/Browser.h"
#include "gui/platform/Printer.h"

namespace wendmark {
namespace {

// Draws connection minutes, charges and, where the data has it, volume as bar plots one below
// another, and shows, prints or saves the picture. PaintChart turns the bars into series and gives
// each an equal strip, which PaintSeries fills with axis, bars and labels. The window paints
// through it directly, while printing and saving go through Render, which paints the same chart
// into an image. A change to the painting therefore appears in all three. The constructor sets
// chart_ and texts_ before anything is painted.
constexpr int kWindowWidth = 10500;
constexpr int kWindowHeight = 7200;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
// Printing draws the picture of this size onto the page, so the paper shows
// what the window shows.
const QSize kPrintedSize(1500, 1000);
// About this many lines across the plot.
constexpr int kGridLines = 4;
// The volume's two parts, apart from the other series' colours.
const QColor kReceivedColour(0, 128, 0);
const QColor kSentColour(0, 128, 128);
// Byte counts are divided by this, so a megabyte on the axis is 1,048,576 bytes.
constexpr double kMebibyte = 1024.0 * 1024.0;

// The axis ends at a round number: 1, 2 or 5 times a power of ten per line.
double AxisStep(double largest) {
    // A chart without bars, or with nothing but zeros, ends here; the logarithm below needs a
    // value above zero.
    if (largest <= 0) {
        return 1;
    }
    // For a largest value of 130, raw is 32.5 and magnitude 10; 10 and 20 are too small, so the
    // step is 50. For 300, raw is 75, even 50 is too small, and the last line gives 100.
    const double raw = largest / kGridLines;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw) {
            return factor * magnitude;
        }
    }
    return 10 * magnitude;
}

QString AxisText(double value, double step) {
    // Enough decimals to tell neighbouring lines apart: a step of 0.5 needs one, 0.02 needs two,
    // and steps from 1 up need none.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(value, 'f', decimals);
}

// One plot of the chart. A series in two parts stacks the second on the
// first and names both in a legend beside the heading.
struct Series {
    QString heading;
    QColor colour;
    // One value for each bar, in the order of chart.bars, because PaintSeries uses the same index
    // for both.
    std::vector<double> values;
    QString legend;
    QColor aboveColour;
    std::vector<double> above;  // empty for a series in one part
    QString aboveLegend;

    // The height of the whole stack. When above is not empty it must be as long as values, which
    // PaintChart ensures by adding to both for each bar.
    double At(size_t i) const { return values[i] + (above.empty() ? 0 : above[i]); }
};

// The legend at the heading's right: a square of each part's colour and
// its name.
void PaintLegend(QPainter& painter, const QRect& row, const Series& series) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int square = metrics.ascent() * 2 / 3;
    // Works from the right edge leftwards, so the upper part is drawn first and ends up rightmost.
    // With the edge at 500, a text 30 wide and a square of 8, the text starts at 470 and the
    // square at 458; the next text ends at 446.
    int right = row.right();
    for (const auto& [text, colour] : {std::pair{series.aboveLegend, series.aboveColour},
                                       std::pair{series.legend, series.colour}}) {
        const int width = metrics.horizontalAdvance(text);
        painter.setPen(colours::kDarkBlue);
        painter.drawText(right - width, row.top(), width, row.height(), Qt::AlignLeft, text);
        right -= width + 4 + square;
        painter.fillRect(right, row.top() + (row.height() - square) / 2, square, square, colour);
        right -= 12;
    }
}

// The labels under the bars: the day (or month) on the first row, where a
// month (or year) begins its name (or number) on the second.
struct BarLabels {
    QString first;
    QString second;
};

BarLabels LabelsOf(const ChartBar& bar, bool firstBar, ChartStep step, const QLocale& locale) {
    const QDate& d = bar.first;
    if (step == ChartStep::Day) {
        // The first bar always names its month, so a chart that starts in mid-month is still
        // dated. Days from 30 January on read 30 with the month and year below, 31 with nothing,
        // then 1 with February.
        const bool newMonth = firstBar || d.day() == 1;
        return {QString::number(d.day()),
                newMonth ? locale.standaloneMonthName(d.month(), QLocale::ShortFormat) +
                               QLatin1Char(' ') + QString::number(d.year())
                         : QString()};
    }
    // Months work the same way one level up: the year appears under the first bar and under each
    // January.
    return {locale.standaloneMonthName(d.month(), QLocale::ShortFormat),
            firstBar || d.month() == 1 ? QString::number(d.year()) : QString()};
}

void PaintSeries(QPainter& painter, QRect area, const Series& series, const ChartData& chart,
                 const QLocale& locale) {
    painter.setFont(PointFont(8.25, true));
    const int line = painter.fontMetrics().height();
    painter.setPen(colours::kDarkRed);
    painter.drawText(area.left(), area.top(), area.width(), line, Qt::AlignLeft, series.heading);
    painter.setFont(PointFont(8.25));
    const QFontMetrics metrics = painter.fontMetrics();
    if (!series.above.empty()) {
        PaintLegend(painter, QRect(area.left(), area.top(), area.width(), line), series);
    }

    double largest = 0;
    // The scale is taken from the stacked totals, so that a bar in two parts also fits below the
    // top line.
    for (size_t i = 0; i < series.values.size(); ++i) {
        largest = std::max(largest, series.At(i));
    }
    const double step = AxisStep(largest);
    // At least one line keeps top above zero for the divisions below. A largest value of 130 with
    // a step of 50 gives 2.6, so 3 lines and a top of 150. The small subtraction stops a quotient
    // that rounding left just above a whole number from adding an empty line.
    const int lines = std::max(1, int(std::ceil(largest / step - 1e-9)));
    const double top = step * lines;
    int axisWidth = 0;
    // The plot's left edge depends on the widest axis label, so the labels are measured before the
    // plot is laid out.
    for (int i = 0; i <= lines; ++i) {
        axisWidth = std::max(axisWidth, metrics.horizontalAdvance(AxisText(step * i, step)));
    }
    // Three text lines are set aside: the heading above and two rows of labels below. In an area
    // 200 high starting at 0, with lines of 14, the plot runs from 18 to 167 and the label rows
    // start at 169 and 183, ending within the area.
    const QRect plot(area.left() + axisWidth + 6, area.top() + line + 4,
                     area.width() - axisWidth - 6, area.height() - 3 * line - 8);
    // An area too small for a plot keeps its heading, and its legend if it has one.
    if (plot.width() <= 0 || plot.height() <= 0) {
        return;
    }
    painter.fillRect(plot, Qt::white);
    for (int i = 0; i <= lines; ++i) {
        // Lines and bars are both measured up from plot.bottom() by a share of plot.height(), so a
        // bar whose value equals a line's ends at that line.
        const int y = plot.bottom() - int(std::lround(double(plot.height()) * i / lines));
        painter.setPen(i == 0 ? Qt::black : colours::kLightGrey);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(colours::kDarkBlue);
        painter.drawText(area.left(), y - line / 2, axisWidth, line,
                         Qt::AlignRight | Qt::AlignVCenter, AxisText(step * i, step));
    }
    const size_t bars = series.values.size();
    // The axis is already drawn; without bars the slot width below would divide by zero.
    if (bars == 0) {
        return;
    }
    const double slot = double(plot.width()) / double(bars);
    // With very many bars a slot can be narrower than a pixel; bars then overlap rather than
    // vanish.
    const double barWidth = std::max(1.0, slot * 0.7);
    // Every n-th label, so that neighbours never overlap.
    const int widest = std::max(
        metrics.horizontalAdvance(QStringLiteral("30")),
        chart.step == ChartStep::Month ? metrics.horizontalAdvance(QStringLiteral("MMMM")) : 0);
    // With slots 8 wide and a widest label of 12, (12 + 6) / 8 rounds up to 3, so every third bar
    // is labelled, counting from the first.
    const size_t every = size_t(std::max(1.0, std::ceil((widest + 6) / slot)));
    for (size_t i = 0; i < bars; ++i) {
        const double x = plot.left() + slot * double(i) + (slot - barWidth) / 2;
        const double height = double(plot.height()) * series.values[i] / top;
        painter.fillRect(QRectF(x, plot.bottom() - height, barWidth, height), series.colour);
        if (!series.above.empty()) {
            // The second part covers only the stretch above the first. In a plot 150 high with a
            // top of 50, values of 30 and 10 give a lower part of 90 and an upper one of 30,
            // ending at 120.
            const double total = double(plot.height()) * series.At(i) / top;
            painter.fillRect(QRectF(x, plot.bottom() - total, barWidth, total - height),
                             series.aboveColour);
        }
        const BarLabels labels = LabelsOf(chart.bars[i], i == 0, chart.step, locale);
        const int centre = int(plot.left() + slot * (double(i) + 0.5));
        painter.setPen(colours::kDarkBlue);
        if (i % every == 0) {
            painter.drawText(centre - widest, plot.bottom() + 2, 2 * widest, line, Qt::AlignHCenter,
                             labels.first);
        }
        // The second row is not thinned out, so a month or year also appears under a bar whose own
        // label was skipped.
        if (!labels.second.isEmpty()) {
            // A month that begins near the right edge keeps its name inside
            // the chart.
            const int width = metrics.horizontalAdvance(labels.second) + 2;
            // With area.right() at 499 and a text 60 wide, the text starts at 440 at the latest
            // and ends on the last pixel.
            const int left =
                std::min(int(plot.left() + slot * double(i)), area.right() + 1 - width);
            painter.drawText(left, plot.bottom() + 2 + line, width, line, Qt::AlignLeft,
                             labels.second);
        }
    }
}

}  // namespace

ChartTexts ChartTextsFor(const ChartData& chart, const QString& rangeText,
                         const MessageCatalogue& messages) {
    const bool daily = chart.step == ChartStep::Day;
    QString charge = messages[daily ? kMsgChargePerDay : kMsgChargePerMonth];
    // A currency of "EUR" adds " (EUR)" to the heading; without a currency the empty brackets are
    // left out.
    if (!chart.currency.isEmpty()) {
        charge += QStringLiteral(" (") + chart.currency + QLatin1Char(')');
    }
    // The fields are filled by position, so a change to their order in ChartTexts must be repeated
    // here.
    return ChartTexts{rangeText,
                      messages[daily ? kMsgMinutesPerDay : kMsgMinutesPerMonth],
                      charge,
                      messages[daily ? kMsgMegabytesPerDay : kMsgMegabytesPerMonth],
                      messages[kMsgReceived],
                      messages[kMsgSent]};
}

void PaintChart(QPainter& painter, const QRect& area, const ChartData& chart,
                const ChartTexts& texts, const QLocale& locale) {
    painter.fillRect(area, colours::kLightYellow);
    const QRect inner = area.adjusted(10, 8, -10, -8);
    painter.setFont(PointFont(8.25, true));
    const int line = painter.fontMetrics().height();
    painter.setPen(colours::kDarkBlue);
    painter.drawText(inner.left(), inner.top(), inner.width(), line, Qt::AlignLeft, texts.range);
    // The third series exists only with hasVolume, so each use of series[2] stands behind the same
    // test.
    std::vector<Series> series(chart.hasVolume ? 3 : 2);
    series[0].heading = texts.minutes;
    series[0].colour = colours::kDarkBlue;
    series[1].heading = texts.charge;
    series[1].colour = colours::kDarkRed;
    if (chart.hasVolume) {
        series[2].heading = texts.volume;
        series[2].colour = kReceivedColour;
        series[2].legend = texts.received;
        series[2].aboveColour = kSentColour;
        series[2].aboveLegend = texts.sent;
    }
    for (const ChartBar& bar : chart.bars) {
        series[0].values.push_back(bar.minutes);
        // Converted to double before dividing, so that fractions of a currency unit survive.
        series[1].values.push_back(double(bar.chargeMicros) / double(kAmountMicros));
        if (chart.hasVolume) {
            series[2].values.push_back(double(bar.volume.received) / kMebibyte);
            series[2].above.push_back(double(bar.volume.sent) / kMebibyte);
        }
    }
    const int top = inner.top() + line + 8;
    // An inner height of 462 with a line of 14 leaves 440: 220 for each of two plots, or 146 for
    // each of three with 2 pixels over. The count is cast to int because a negative height in
    // unsigned arithmetic would turn into a huge one.
    const int part = (inner.height() - line - 8) / int(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        PaintSeries(painter, QRect(inner.left(), top + part * int(i), inner.width(), part),
                    series[i], chart, locale);
    }
}

ChartView::ChartView(LogWindowContext context, ChartData chart, const QString& rangeText,
                     QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), chart_(std::move(chart)) {
    const MessageCatalogue& m = context_.messages;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m[kMsgChartTitle]);
    setWindowIcon(ProgramIcon());
    SetColours(*this, colours::kLightGrey, Qt::black);
    resize(Twips(0, 0, kWindowWidth, kWindowHeight).size());
    // Reads chart_, not the parameter, which was moved from in the initialiser list.
    texts_ = ChartTextsFor(chart_, rangeText, m);

    auto button = [this](const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(
            Twips(left, kWindowHeight - kButtonHeight - 120, kButtonWidth, kButtonHeight));
        b->setAutoDefault(false);
        return b;
    };
    printButton_ = button(m[kMsgMenuPrint], 120);
    saveButton_ = button(m[kMsgSavePng], 120 + kButtonWidth + 120);
    closeButton_ = button(m[kMsgClose], kWindowWidth - kButtonWidth - 120);
    closeButton_->setDefault(true);
    connect(printButton_, &QPushButton::clicked, this, &ChartView::PrintChart);
    connect(saveButton_, &QPushButton::clicked, this, &ChartView::SaveChart);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    ApplyControlNames({
        {this, "ChartView"},
        {printButton_, "PrintButton"},
        {saveButton_, "SaveButton"},
        {closeButton_, "CloseButton"},
    });
}

QRect ChartView::ChartArea() const {
    const QRect buttons =
        Twips(0, kWindowHeight - kButtonHeight - 120, kWindowWidth, kButtonHeight);
    // The width follows the window, but the height is tied to the button row's fixed place and
    // ends 8 pixels above it.
    return QRect(8, 8, width() - 16, buttons.top() - 16);
}

void ChartView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(colours::kDarkGrey);
    // The outline runs one pixel outside the chart area, so the background that PaintChart fills
    // next does not cover it.
    painter.drawRect(ChartArea().adjusted(-1, -1, 0, 0));
    PaintChart(painter, ChartArea(), chart_, texts_, context_.formats.locale());
}

QImage ChartView::Render(const QSize& size) const {
    // The fonts are asked for at the same size whatever the image's size, so a larger picture
    // gives the bars more room rather than larger lettering.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChart(painter, image.rect(), chart_, texts_, context_.formats.locale());
    return image;
}

void ChartView::PrintChart() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::unique_ptr<QPrinter> printer = OpenDefaultPrinter();
    // Set before painting begins, so that the first page and the viewport read below are already
    // landscape.
    printer->setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const bool printed = painter.begin(printer.get());
    if (printed) {
        const QImage image = Render(kPrintedSize);
        const QRect page = painter.viewport();
        // The picture fills the page as far as its 3:2 shape allows. On a page of 7000 by 4600 it
        // becomes 6900 by 4600, starting at the top left.
        const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(page.topLeft(), fitted), image);
        painter.end();
    }
    // Override cursors stack, so this must match the one set above on both paths; it comes before
    // the box, which would otherwise appear with the hourglass.
    QApplication::restoreOverrideCursor();
    if (!printed) {
        context_.boxes.Show(context_.messages[kMsgPrintFailed], context_.messages[kMsgProgramName],
                            MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

void ChartView::SaveChart() {
    Browser::Open(
        context_.picker(),
        PickRequest{PickPurpose::SaveAs, QStringLiteral("*.png"), {}, kMsgSaveChartPrompt},
        [view = QPointer<ChartView>(this)](const QString& path) {
            // The picker is not modal, so the chart may be closed and destroyed while it is open.
            // The QPointer is then null and the chosen path is dropped.
            if (view) {
                view->SaveChartTo(path);
            }
        });
}

void ChartView::SaveChartTo(const QString& path) {
    const MessageCatalogue& m = context_.messages;
    // Asked before the picture is made, so a refusal leaves the file untouched.
    if (!MayReplaceFile(context_.boxes, m, path)) {
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The file gets the chart at the window's present size, unlike the fixed size used for
    // printing. It is encoded in memory first, so ReplaceFileDurably receives the complete bytes
    // in one call.
    Render(ChartArea().size()).save(&buffer, "PNG");
    FileError error;
    if (!ReplaceFileDurably(path, bytes, &error)) {
        context_.boxes.Show(FileErrorText(error, m), m[kMsgProgramName], MessageIcon::Exclamation,
                            MessageButtons::Ok);
    }
}

}  // namespace wendmark
