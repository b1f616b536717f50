// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/StatisticsPanel.h"

#include <QApplication>
#include <QFrame>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/common/Twips.h"
#include "core/log/CsvExport.h"
#include "core/log/SessionLog.h"
#include "core/log/StatisticsChart.h"
#include "core/platform/LocaleFormats.h"
#include "gui/common/ControlNames.h"
#include "gui/common/Style.h"
#include "gui/common/WindowHost.h"
#include "gui/log/ChartView.h"

namespace wendmark {
namespace {

// All in twips. The left column ends at 240 + 2160 = 2400, which leaves 240 before the right one
// at 2640; that one ends at 4800, 225 short of the panel's edge.
constexpr int kPanelWidth = 5025;
constexpr int kPanelHeight = 3495;
constexpr int kFromLeft = 240;
constexpr int kToLeft = 2640;
constexpr int kColumnWidth = 2160;

}  // namespace

// Makes the controls without texts, which `AssignTexts` fills in. The results come after the date
// controls, and the connecting and naming come last because they use the controls of both pages.
StatisticsPanel::StatisticsPanel(LogWindowContext context, MainWindowView& host, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), host_(host) {
    resize(Twips(0, 0, kPanelWidth, kPanelHeight).size());
    SetColours(*this, colours::kLightGrey, Qt::black);

    fromGroup_ = MakeLabel(Twips(kFromLeft, 120, kColumnWidth, 255), true);
    toGroup_ = MakeLabel(Twips(kToLeft, 120, kColumnWidth, 255), true);
    fromPrompt_ = MakeLabel(Twips(kFromLeft, 480, 600, 285));
    toPrompt_ = MakeLabel(Twips(kToLeft, 480, 600, 285));
    // The box takes what its prompt leaves of the column: it starts at 240 + 600 = 840 and is 2160
    // - 600 = 1560 wide, so it ends at 2400 with the buttons below.
    fromBox_ = MakeBox(Twips(kFromLeft + 600, 450, kColumnWidth - 600, 330));
    toBox_ = MakeBox(Twips(kToLeft + 600, 450, kColumnWidth - 600, 330));

    firstSessionButton_ = MakeButton(this, Twips(kFromLeft, 930, kColumnWidth, 375));
    thisYearButton_ = MakeButton(this, Twips(kFromLeft, 1350, kColumnWidth, 375));
    thisMonthButton_ = MakeButton(this, Twips(kFromLeft, 1770, kColumnWidth, 375));
    lastMonthButton_ = MakeButton(this, Twips(kFromLeft, 2190, kColumnWidth, 375));
    endOfLastMonthButton_ = MakeButton(this, Twips(kToLeft, 930, kColumnWidth, 375));
    nowButton_ = MakeButton(this, Twips(kToLeft, 1350, kColumnWidth, 375));
    computeButton_ = MakeButton(this, Twips(kFromLeft, 2940, 1095, 375));
    closeButton_ = MakeButton(this, Twips(kToLeft + kColumnWidth - 1095, 2940, 1095, 375));
    // `MakeButton` turns `autoDefault` off, so Compute is the one button here that is marked as a
    // default.
    computeButton_->setDefault(true);

    BuildResults();
    ConnectButtons();
    NameControls();
    hide();
}

void StatisticsPanel::NameControls() {
    ApplyControlNames({
        {this, "Statistics_Info"},
        {fromBox_, "Text3"},
        {toBox_, "Text17"},
        {firstSessionButton_, "Command31"},
        {thisYearButton_, "Command37"},
        {thisMonthButton_, "Command35"},
        {lastMonthButton_, "Command39"},
        {endOfLastMonthButton_, "Command38"},
        {nowButton_, "Command32"},
        {computeButton_, "Command34"},
        {closeButton_, "Command33"},
        {resultsView_, "Statistics_Dialogue"},
        {resultsText_, "Label41"},
        {resultsCloseButton_, "Command30"},
        {chartButton_, "ChartButton"},
    });
}

// The weight picks the colour too: bold headings are dark red, plain prompts dark blue.
QLabel* StatisticsPanel::MakeLabel(QRect place, bool bold) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(PointFont(8.25, bold));
    SetTextColour(*label, bold ? colours::kDarkRed : colours::kDarkBlue);
    return label;
}

QLineEdit* StatisticsPanel::MakeBox(QRect place) {
    auto* box = new QLineEdit(this);
    box->setGeometry(place);
    // Lets `eventFilter` see the clicks on the box, which clear the out-of-order message.
    box->installEventFilter(this);
    SetColours(*box, Qt::white, Qt::black);
    return box;
}

// The parent decides which page the button belongs to: one made on `resultsView_` appears and
// disappears with the results.
QPushButton* StatisticsPanel::MakeButton(QWidget* parent, QRect place) {
    auto* button = new QPushButton(parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

void StatisticsPanel::BuildResults() {
    resultsView_ = new QWidget(this);
    // The results cover the whole panel and are filled with a colour, so the date controls need
    // not be hidden one by one while the results show.
    resultsView_->setGeometry(rect());
    SetColours(*resultsView_, colours::kLightGrey, Qt::black);
    resultsText_ = new QLabel(resultsView_);
    // The text ends at 120 + 2700 = 2820, which leaves 120 above the buttons at 2940.
    resultsText_->setGeometry(Twips(120, 120, kPanelWidth - 240, 2700));
    resultsText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    resultsText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this the label would guess the format, and a text that looks like markup would be
    // shown as rich text.
    resultsText_->setTextFormat(Qt::PlainText);
    resultsText_->setWordWrap(true);
    resultsText_->setMargin(6);
    resultsText_->setFont(PointFont(8.25));
    // Lets the user mark the figures with the mouse and copy them.
    resultsText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetColours(*resultsText_, colours::kLightYellow, colours::kDarkBlue);
    resultsCloseButton_ =
        MakeButton(resultsView_, Twips((kPanelWidth - 1095) / 2, 2940, 1095, 375));
    chartButton_ = MakeButton(resultsView_, Twips(120, 2940, 1095, 375));
    resultsView_->hide();
}

void StatisticsPanel::AssignTexts() {
    const MessageCatalogue& m = context_.messages;
    fromGroup_->setText(m[kMsgCountFrom]);
    toGroup_->setText(m[kMsgEndAt]);
    fromPrompt_->setText(m[kMsgFromPrompt]);
    toPrompt_->setText(m[kMsgToPrompt]);
    firstSessionButton_->setText(m[kMsgFirstSession]);
    thisYearButton_->setText(m[kMsgThisYear]);
    thisMonthButton_->setText(m[kMsgThisMonth]);
    lastMonthButton_->setText(m[kMsgLastMonth]);
    endOfLastMonthButton_->setText(m[kMsgEndOfLastMonth]);
    nowButton_->setText(m[kMsgNow]);
    computeButton_->setText(m[kMsgCompute]);
    closeButton_->setText(m[kMsgClose]);
    resultsCloseButton_->setText(m[kMsgClose]);
    chartButton_->setText(m[kMsgChart]);
}

void StatisticsPanel::ConnectButtons() {
    connect(firstSessionButton_, &QPushButton::clicked, this, &StatisticsPanel::FirstSessionDate);
    connect(thisYearButton_, &QPushButton::clicked, this,
            [this] { SetQuickDate(fromBox_, QuickDate::FirstOfYear); });
    connect(thisMonthButton_, &QPushButton::clicked, this,
            [this] { SetQuickDate(fromBox_, QuickDate::FirstOfMonth); });
    connect(lastMonthButton_, &QPushButton::clicked, this,
            [this] { SetQuickDate(fromBox_, QuickDate::FirstOfLastMonth); });
    connect(endOfLastMonthButton_, &QPushButton::clicked, this,
            [this] { SetQuickDate(toBox_, QuickDate::EndOfLastMonth); });
    connect(nowButton_, &QPushButton::clicked, this,
            [this] { SetQuickDate(toBox_, QuickDate::Today); });
    connect(computeButton_, &QPushButton::clicked, this, &StatisticsPanel::ComputeStatistics);
    connect(closeButton_, &QPushButton::clicked, this, &StatisticsPanel::CloseStatistics);
    connect(resultsCloseButton_, &QPushButton::clicked, this, &StatisticsPanel::HideResults);
    connect(chartButton_, &QPushButton::clicked, this, &StatisticsPanel::ShowChart);
    // `textEdited` comes from the user's typing and not from `setText`, so the texts that
    // `CheckOrder` writes back do not set off another check.
    connect(fromBox_, &QLineEdit::textEdited, this,
            [this] { CheckOrder(DateBox::From, DateCheck::Typing); });
    connect(toBox_, &QLineEdit::textEdited, this,
            [this] { CheckOrder(DateBox::To, DateCheck::Typing); });
    // Sent when Return is pressed or the box loses the focus; the entry is then checked without
    // the `Typing` mark.
    connect(fromBox_, &QLineEdit::editingFinished, this, [this] { CheckOrder(DateBox::From); });
    connect(toBox_, &QLineEdit::editingFinished, this, [this] { CheckOrder(DateBox::To); });
}

// Made afresh for each use, so a panel left open past midnight counts with the new day.
StatisticsContext StatisticsPanel::Context() const {
    return StatisticsContext{context_.messages, context_.formats, context_.settings.CurrencyName,
                             context_.clock.Now().date()};
}

// Writes a box only when its text differs: `setText` moves the cursor to the end and clears the
// undo history, which would disturb the user in the middle of a date.
void StatisticsPanel::SetBoxes(const StatisticsRange& range) {
    if (fromBox_->text() != range.from) {
        fromBox_->setText(range.from);
    }
    if (toBox_->text() != range.to) {
        toBox_->setText(range.to);
    }
}

// Both texts go in and both may come back changed; `edited` tells the check which of them the user
// has just touched.
void StatisticsPanel::CheckOrder(DateBox edited, DateCheck when) {
    SetBoxes(CheckDateOrder(StatisticsRange{fromBox_->text(), toBox_->text()}, edited,
                            context_.messages, context_.formats, when));
}

void StatisticsPanel::SetQuickDate(QLineEdit* box, QuickDate which) {
    box->setText(QuickDateText(which, context_.clock.Now().date(), context_.formats));
    // Setting the text from the program sends no `textEdited`, so the check that typing would
    // start has to be called here.
    CheckOrder(box == fromBox_ ? DateBox::From : DateBox::To);
}

void StatisticsPanel::ShowStatistics() {
    host_.OpenPanel(context_.messages[kMsgStatisticsTitle], this);
    // The panel may still have the results of an earlier use on top; it opens on the dates.
    resultsView_->hide();
    fromBox_->setFocus();
}

void StatisticsPanel::ShowDates() {
    resultsView_->hide();
    show();
    raise();
}

void StatisticsPanel::FirstSessionDate() {
    SessionLog sessionLog = context_.openLog();
    const LogText log = LoadLogOrTell(sessionLog, sessionLog.Path());
    // The qualified name is needed: inside this member function the plain one would find the
    // member itself.
    const QString first = wendmark::FirstSessionDate(log, Context());
    // Checked after the date was read from the log, so a date drawn from a file cut short
    // meanwhile does not reach the box.
    if (ToldCutShort(sessionLog, sessionLog.Path(), log.CutShort())) {
        return;
    }
    fromBox_->setText(first);
    CheckOrder(DateBox::From);
}

void StatisticsPanel::ComputeStatistics() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host_.SetPanelTitle(context_.messages[kMsgStatistics]);
    SessionLog sessionLog = context_.openLog();
    const LogText log = LoadLogOrTell(sessionLog, sessionLog.Path());
    const StatisticsOutcome outcome = wendmark::ComputeStatistics(
        log, Context(), StatisticsRange{fromBox_->text(), toBox_->text()});
    const QString allowance = AllowancePeriodText(
        log, Context(), context_.settings.AllowanceMegabytes, context_.settings.BillingDay);
    // Both texts are finished by now, and the message about a cut file should not come up under
    // the wait cursor. Override cursors stack, so the one set above needs exactly one restore on
    // either way out.
    QApplication::restoreOverrideCursor();
    if (ToldCutShort(sessionLog, sessionLog.Path(), log.CutShort())) {
        // The figures would count the lost part as nothing: the dates stay.
        host_.SetPanelTitle(context_.messages[kMsgStatisticsTitle]);
        return;
    }
    // The boxes take the range that was really counted, which need not be the one typed.
    SetBoxes(outcome.range);
    resultsText_->setText(allowance.isEmpty() ? outcome.text
                                              : outcome.text + QStringLiteral("\n\n") + allowance);
    // No session in the range empties both boxes: there is nothing to chart.
    chartFrom_ = context_.formats.ParseDate(outcome.range.from).value_or(QDate());
    chartTo_ = context_.formats.ParseDate(outcome.range.to).value_or(QDate());
    // The chart uses these two dates and not the boxes, so it covers the same range as the figures
    // on show. A date that cannot be parsed becomes an invalid `QDate` and turns the button off.
    chartButton_->setEnabled(chartFrom_.isValid() && chartTo_.isValid());
    resultsView_->show();
    resultsView_->raise();
    resultsCloseButton_->setFocus();
}

// Leaves the boxes as the computation set them, so the user can change one date and compute again;
// `CloseStatistics` empties them.
void StatisticsPanel::HideResults() {
    resultsView_->hide();
    host_.SetPanelTitle(context_.messages[kMsgStatisticsTitle]);
    fromBox_->setFocus();
}

void StatisticsPanel::CloseStatistics() {
    fromBox_->clear();
    toBox_->clear();
    resultsView_->hide();
    host_.ClosePanel(this);
}

void StatisticsPanel::ShowChart() {
    // The dates are invalid until a computation has found a range, and again after one that found
    // none.
    if (!chartFrom_.isValid() || !chartTo_.isValid()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The log is opened and read again, so the chart can include sessions that were written after
    // the figures were computed.
    SessionLog sessionLog = context_.openLog();
    const LogText log = LoadLogOrTell(sessionLog, sessionLog.Path());
    const MessageCatalogue& m = context_.messages;
    const RecordContext context{m, context_.formats, context_.timeSeparator};
    ChartData chart = ChartOfLog(log, context, chartFrom_, chartTo_);
    QApplication::restoreOverrideCursor();
    if (ToldCutShort(sessionLog, sessionLog.Path(), log.CutShort())) {
        return;
    }
    // The configured currency stands in only when the log's own data named none. It must be set
    // before `chart` is moved into the window.
    if (chart.currency.isEmpty()) {
        chart.currency = context_.settings.CurrencyName;
    }
    const QString range = m[kMsgStatisticsFrom] + context_.formats.ShortDate(chartFrom_) +
                          m[kMsgTo] + context_.formats.ShortDate(chartTo_) + QLatin1Char('.');
    // One chart at a time: a new computation's chart replaces the last one.
    if (chart_) {
        chart_->close();
    }
    // Given the top-level window and not this panel, which is hidden when the statistics close.
    chart_ = new ChartView(context_, std::move(chart), range, window());
    chart_->show();
    chart_->raise();
}

bool StatisticsPanel::ResultsShown() const {
    // `isHidden` tells whether a widget itself was hidden, whatever its parents do. `resultsView_`
    // can be unhidden inside a hidden panel, so both are asked.
    return !isHidden() && !resultsView_->isHidden();
}

bool StatisticsPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // A click on the message empties the box for a new date. The event is still passed on, so the
    // same click also puts the cursor there.
    if (box && event->type() == QEvent::MouseButtonPress &&
        box->text() == context_.messages[kMsgOutOfOrder]) {
        box->clear();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
