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
#include "gui/log/ChartView.h"
#include "gui/ui/MainWindow.h"
#include "gui/ui/Style.h"

namespace wendmark {
namespace {

constexpr int kPanelWidth = 5025;
constexpr int kPanelHeight = 3495;
constexpr int kFromLeft = 240;
constexpr int kToLeft = 2640;
constexpr int kColumnWidth = 2160;

}  // namespace

StatisticsPanel::StatisticsPanel(Program& program, MainWindow& host, QWidget* parent)
    : QWidget(parent), program_(program), host_(host) {
    setObjectName(QStringLiteral("Statistics_Info"));
    resize(Twips(0, 0, kPanelWidth, kPanelHeight).size());
    SetColours(*this, colours::kLightGrey, Qt::black);

    fromGroup_ = MakeLabel(Twips(kFromLeft, 120, kColumnWidth, 255), true);
    toGroup_ = MakeLabel(Twips(kToLeft, 120, kColumnWidth, 255), true);
    fromPrompt_ = MakeLabel(Twips(kFromLeft, 480, 600, 285));
    toPrompt_ = MakeLabel(Twips(kToLeft, 480, 600, 285));
    Text3 = MakeBox("Text3", Twips(kFromLeft + 600, 450, kColumnWidth - 600, 330));
    Text17 = MakeBox("Text17", Twips(kToLeft + 600, 450, kColumnWidth - 600, 330));

    Command31 = MakeButton(this, "Command31", Twips(kFromLeft, 930, kColumnWidth, 375));
    Command37 = MakeButton(this, "Command37", Twips(kFromLeft, 1350, kColumnWidth, 375));
    Command35 = MakeButton(this, "Command35", Twips(kFromLeft, 1770, kColumnWidth, 375));
    Command39 = MakeButton(this, "Command39", Twips(kFromLeft, 2190, kColumnWidth, 375));
    Command38 = MakeButton(this, "Command38", Twips(kToLeft, 930, kColumnWidth, 375));
    Command32 = MakeButton(this, "Command32", Twips(kToLeft, 1350, kColumnWidth, 375));
    Command34 = MakeButton(this, "Command34", Twips(kFromLeft, 2940, 1095, 375));
    Command33 =
        MakeButton(this, "Command33", Twips(kToLeft + kColumnWidth - 1095, 2940, 1095, 375));
    Command34->setDefault(true);

    BuildResults();
    ConnectButtons();
    hide();
}

QLabel* StatisticsPanel::MakeLabel(QRect place, bool bold) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(PointFont(8.25, bold));
    SetTextColour(*label, bold ? colours::kDarkRed : colours::kDarkBlue);
    return label;
}

QLineEdit* StatisticsPanel::MakeBox(const char* name, QRect place) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->installEventFilter(this);
    SetColours(*box, Qt::white, Qt::black);
    return box;
}

QPushButton* StatisticsPanel::MakeButton(QWidget* parent, const char* name, QRect place) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

void StatisticsPanel::BuildResults() {
    Statistics_Dialogue = new QWidget(this);
    Statistics_Dialogue->setObjectName(QStringLiteral("Statistics_Dialogue"));
    Statistics_Dialogue->setGeometry(rect());
    SetColours(*Statistics_Dialogue, colours::kLightGrey, Qt::black);
    Label41 = new QLabel(Statistics_Dialogue);
    Label41->setObjectName(QStringLiteral("Label41"));
    Label41->setGeometry(Twips(120, 120, kPanelWidth - 240, 2700));
    Label41->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label41->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label41->setTextFormat(Qt::PlainText);
    Label41->setWordWrap(true);
    Label41->setMargin(6);
    Label41->setFont(PointFont(8.25));
    Label41->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetColours(*Label41, colours::kLightYellow, colours::kDarkBlue);
    Command30 = MakeButton(Statistics_Dialogue, "Command30",
                           Twips((kPanelWidth - 1095) / 2, 2940, 1095, 375));
    ChartButton = MakeButton(Statistics_Dialogue, "ChartButton", Twips(120, 2940, 1095, 375));
    Statistics_Dialogue->hide();
}

void StatisticsPanel::AssignTexts() {
    const MessageCatalogue& m = program_.messages;
    fromGroup_->setText(m[kMsgCountFrom]);
    toGroup_->setText(m[kMsgEndAt]);
    fromPrompt_->setText(m[kMsgFromPrompt]);
    toPrompt_->setText(m[kMsgToPrompt]);
    Command31->setText(m[kMsgFirstSession]);
    Command37->setText(m[kMsgThisYear]);
    Command35->setText(m[kMsgThisMonth]);
    Command39->setText(m[kMsgLastMonth]);
    Command38->setText(m[kMsgEndOfLastMonth]);
    Command32->setText(m[kMsgNow]);
    Command34->setText(m[kMsgCompute]);
    Command33->setText(m[kMsgClose]);
    Command30->setText(m[kMsgClose]);
    ChartButton->setText(m[kMsgChart]);
}

void StatisticsPanel::ConnectButtons() {
    connect(Command31, &QPushButton::clicked, this, &StatisticsPanel::FirstSessionDate);
    connect(Command37, &QPushButton::clicked, this,
            [this] { SetQuickDate(Text3, QuickDate::FirstOfYear); });
    connect(Command35, &QPushButton::clicked, this,
            [this] { SetQuickDate(Text3, QuickDate::FirstOfMonth); });
    connect(Command39, &QPushButton::clicked, this,
            [this] { SetQuickDate(Text3, QuickDate::FirstOfLastMonth); });
    connect(Command38, &QPushButton::clicked, this,
            [this] { SetQuickDate(Text17, QuickDate::EndOfLastMonth); });
    connect(Command32, &QPushButton::clicked, this,
            [this] { SetQuickDate(Text17, QuickDate::Today); });
    connect(Command34, &QPushButton::clicked, this, &StatisticsPanel::ComputeStatistics);
    connect(Command33, &QPushButton::clicked, this, &StatisticsPanel::CloseStatistics);
    connect(Command30, &QPushButton::clicked, this, &StatisticsPanel::HideResults);
    connect(ChartButton, &QPushButton::clicked, this, &StatisticsPanel::ShowChart);
    connect(Text3, &QLineEdit::textEdited, this,
            [this] { CheckOrder(DateBox::From, DateCheck::Typing); });
    connect(Text17, &QLineEdit::textEdited, this,
            [this] { CheckOrder(DateBox::To, DateCheck::Typing); });
    connect(Text3, &QLineEdit::editingFinished, this, [this] { CheckOrder(DateBox::From); });
    connect(Text17, &QLineEdit::editingFinished, this, [this] { CheckOrder(DateBox::To); });
}

StatisticsContext StatisticsPanel::Context() const {
    return StatisticsContext{program_.messages, *program_.formats, program_.settings.CurrencyName,
                             program_.clock->Now().date()};
}

void StatisticsPanel::SetBoxes(const StatisticsRange& range) {
    if (Text3->text() != range.from) {
        Text3->setText(range.from);
    }
    if (Text17->text() != range.to) {
        Text17->setText(range.to);
    }
}

void StatisticsPanel::CheckOrder(DateBox edited, DateCheck when) {
    SetBoxes(CheckDateOrder(StatisticsRange{Text3->text(), Text17->text()}, edited,
                            program_.messages, *program_.formats, when));
}

void StatisticsPanel::SetQuickDate(QLineEdit* box, QuickDate which) {
    box->setText(QuickDateText(which, program_.clock->Now().date(), *program_.formats));
    CheckOrder(box == Text3 ? DateBox::From : DateBox::To);
}

void StatisticsPanel::ShowStatistics() {
    host_.OpenPanel(program_.messages[kMsgStatisticsTitle], this);
    Statistics_Dialogue->hide();
    Text3->setFocus();
}

void StatisticsPanel::ShowDates() {
    Statistics_Dialogue->hide();
    show();
    raise();
}

void StatisticsPanel::FirstSessionDate() {
    LogText log;
    FileError error;
    SessionLog sessionLog(program_);
    if (!LogText::Load(sessionLog.Path(), &log, &error)) {
        sessionLog.ReportFailure(error);
    }
    Text3->setText(wendmark::FirstSessionDate(log, Context()));
    CheckOrder(DateBox::From);
}

void StatisticsPanel::ComputeStatistics() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host_.SetPanelTitle(program_.messages[kMsgStatistics]);
    LogText log;
    FileError error;
    SessionLog sessionLog(program_);
    if (!LogText::Load(sessionLog.Path(), &log, &error)) {
        sessionLog.ReportFailure(error);
    }
    const StatisticsOutcome outcome =
        wendmark::ComputeStatistics(log, Context(), StatisticsRange{Text3->text(), Text17->text()});
    SetBoxes(outcome.range);
    Label41->setText(outcome.text);
    // No session in the range empties both boxes: there is nothing to chart.
    chartFrom_ = program_.formats->ParseDate(outcome.range.from).value_or(QDate());
    chartTo_ = program_.formats->ParseDate(outcome.range.to).value_or(QDate());
    ChartButton->setEnabled(chartFrom_.isValid() && chartTo_.isValid());
    Statistics_Dialogue->show();
    Statistics_Dialogue->raise();
    Command30->setFocus();
    QApplication::restoreOverrideCursor();
}

void StatisticsPanel::HideResults() {
    Statistics_Dialogue->hide();
    host_.SetPanelTitle(program_.messages[kMsgStatisticsTitle]);
    Text3->setFocus();
}

void StatisticsPanel::CloseStatistics() {
    Text3->clear();
    Text17->clear();
    Statistics_Dialogue->hide();
    host_.ClosePanel(this);
}

void StatisticsPanel::ShowChart() {
    if (!chartFrom_.isValid() || !chartTo_.isValid()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LogText log;
    FileError error;
    SessionLog sessionLog(program_);
    if (!LogText::Load(sessionLog.Path(), &log, &error)) {
        sessionLog.ReportFailure(error);
    }
    const MessageCatalogue& m = program_.messages;
    const RecordContext context{m, *program_.formats, program_.timeSeparator};
    ChartData chart = ChartOfRange(ReadSessionRecords(log, context), chartFrom_, chartTo_);
    if (chart.currency.isEmpty()) {
        chart.currency = program_.settings.CurrencyName;
    }
    const QString range = m[kMsgStatisticsFrom] + program_.formats->ShortDate(chartFrom_) +
                          m[kMsgTo] + program_.formats->ShortDate(chartTo_) + QLatin1Char('.');
    // One chart at a time: a new computation's chart replaces the last one.
    if (chart_) {
        chart_->close();
    }
    chart_ = new ChartView(program_, std::move(chart), range, window());
    chart_->show();
    chart_->raise();
    QApplication::restoreOverrideCursor();
}

bool StatisticsPanel::ResultsShown() const {
    return !isHidden() && !Statistics_Dialogue->isHidden();
}

bool StatisticsPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::MouseButtonPress &&
        box->text() == program_.messages[kMsgOutOfOrder]) {
        box->clear();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
