// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/ui/CostTestPanel.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>

#include "core/charges/ChargeEngine.h"
#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/platform/Clock.h"
#include "core/platform/LocaleFormats.h"
#include "gui/common/ControlNames.h"
#include "gui/common/HelpTopics.h"
#include "gui/common/Style.h"

namespace wendmark {
namespace {

// Lets the user enter a start, an end and a data volume and shows what such a session would cost.
// The shortcut buttons fill the boxes from the clock or from one another, and RunTest hands the
// typed texts to RunCostTest. A report that comes back covers the entries in a view of its own
// until it is closed; the entries stay as they were. The boxes hold the texts, while pressed_
// carries the shortcut flags that no box can show, so ReadBoxes and WriteBoxes have to be used as
// a pair around a shortcut.
constexpr int kDividerX = 3780;
// The lines run through the gaps of the layout: the boxes end at 1920 + 1695 = 3615, left of 3780,
// and the start's date box ends at 840 + 330 = 1170, above 1500.
constexpr int kDividerY = 1500;

}  // namespace

CostTestPanel::CostTestPanel(const CostTestContext& run, const Clock& clock, QWidget* parent)
    : QWidget(parent), run_(run), clock_(clock) {
    resize(Twips(0, 0, 4995, 3495).size());
    SetColours(*this, colours::kYellow, Qt::black);
    SetHelpTopic(*this, 80);

    // Created in tab order: the boxes first.
    startTime_ = MakeBox(1920, 450, 81);
    startDate_ = MakeBox(1920, 840, 82);
    endTime_ = MakeBox(1920, 1920, 83);
    endDate_ = MakeBox(1920, 2280, 84);
    volume_ = MakeBox(1920, 2625, 80);

    startCaption_ = MakeLabel(Twips(240, 120, 3420, 270), Qt::AlignLeft | Qt::AlignVCenter, true);
    endCaption_ = MakeLabel(Twips(240, 1590, 3420, 270), Qt::AlignLeft | Qt::AlignVCenter, true);
    quickCaption_ = MakeLabel(Twips(3810, 120, 1155, 270), Qt::AlignCenter, true);
    const Qt::Alignment beside = Qt::AlignRight | Qt::AlignVCenter;
    // Each label starts 30 twips below the top of its box and ends 90 before it: 600 + 1230 = 1830
    // against 1920. A box that is moved needs its label moved too.
    startTimeLabel_ = MakeLabel(Twips(600, 480, 1230, 255), beside);
    startDateLabel_ = MakeLabel(Twips(600, 870, 1230, 255), beside);
    endTimeLabel_ = MakeLabel(Twips(600, 1950, 1230, 255), beside);
    endDateLabel_ = MakeLabel(Twips(600, 2310, 1230, 255), beside);
    volumeLabel_ = MakeLabel(Twips(240, 2655, 1590, 255), beside);

    startNow_ = MakeButton(this, Twips(4080, 420, 795, 345));
    startToday_ = MakeButton(this, Twips(4035, 840, 885, 345));
    // Stands across the horizontal divider, between the start's and the end's buttons; as a child
    // widget it is painted over the line.
    sameDay_ = MakeButton(this, Twips(3840, 1350, 1095, 345));
    endNow_ = MakeButton(this, Twips(4080, 1890, 795, 345));
    endToday_ = MakeButton(this, Twips(4020, 2310, 885, 345));
    test_ = MakeButton(this, Twips(600, 2970, 1095, 375));
    close_ = MakeButton(this, Twips(3450, 2955, 1095, 375));
    test_->setDefault(true);

    // Creates ok_, resultView_ and report_, which the next two calls use, so it has to come before
    // them.
    BuildResultView();
    ConnectButtons();
    NameControls();
    hide();
}

void CostTestPanel::NameControls() {
    ApplyControlNames({
        {this, "Test_Dialogue"},
        {startTime_, "StartTimeBox"},
        {startDate_, "StartDateBox"},
        {endTime_, "EndTimeBox"},
        {endDate_, "EndDateBox"},
        {volume_, "VolumeBox"},
        {volumeLabel_, "VolumeLabel"},
        {startNow_, "StartNowButton"},
        {startToday_, "StartTodayButton"},
        {sameDay_, "SameDayButton"},
        {endNow_, "EndNowButton"},
        {endToday_, "EndTodayButton"},
        {test_, "TestButton"},
        {close_, "CloseButton"},
        {resultView_, "Test_Results"},
        {report_, "ResultLabel"},
        {ok_, "OkButton"},
    });
}

// Bold marks a caption and also picks its colour: dark red, against dark blue for the labels
// beside the boxes.
QLabel* CostTestPanel::MakeLabel(QRect place, Qt::Alignment alignment, bool bold) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setFont(PointFont(8.25, bold));
    SetTextColour(*label, bold ? colours::kDarkRed : colours::kDarkBlue);
    return label;
}

QLineEdit* CostTestPanel::MakeBox(int left, int top, int helpTopic) {
    auto* box = new QLineEdit(this);
    box->setGeometry(Twips(left, top, 1695, 330));
    SetHelpTopic(*box, helpTopic);
    // Colours are set outright, so the boxes stay black on white whatever palette the panel or the
    // desktop passes down.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    return box;
}

// The parent is a parameter because ok_ sits on the result view and not on the panel itself; the
// place is relative to that parent.
QPushButton* CostTestPanel::MakeButton(QWidget* parent, QRect place) {
    auto* button = new QPushButton(parent);
    button->setGeometry(place);
    // Enter on a focused button presses it, as in any dialog.
    button->setAutoDefault(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colours::kLightGrey);
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    return button;
}

void CostTestPanel::BuildResultView() {
    resultView_ = new QWidget(this);
    // Leaves a margin of 45 twips at the top and left and reaches down to 3375, past the Test and
    // Close buttons, which end at 3345 and 3330.
    resultView_->setGeometry(Twips(45, 45, 4890, 3330));
    SetColours(*resultView_, colours::kYellow, Qt::black);
    report_ = new QLabel(resultView_);
    report_->setGeometry(Twips(60, 30, 4815, 2730));
    report_->setFrameStyle(QFrame::Box | QFrame::Plain);
    report_->setAlignment(Qt::AlignCenter);
    report_->setWordWrap(true);
    report_->setFont(PointFont(9.75));
    // Lets the report be selected with the mouse and copied.
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetColours(*report_, colours::kLightYellow, colours::kDarkBlue);
    ok_ = MakeButton(resultView_, Twips(2070, 2865, 1095, 375));
    // Hidden apart from its parent, so showing the result view alone does not bring it up;
    // ShowReport does that.
    ok_->hide();
    resultView_->hide();
}

void CostTestPanel::ConnectButtons() {
    connect(startNow_, &QPushButton::clicked, this, [this] {
        PressShortcut([this](CostTestEntries& entries) {
            // The clock is read at the press, not when the connection is made, so each press
            // enters the current time.
            PressStartNow(entries, clock_.Now(), run_.formats, run_.timeSeparator);
        });
    });
    connect(endNow_, &QPushButton::clicked, this, [this] {
        PressShortcut([this](CostTestEntries& entries) {
            PressEndNow(entries, clock_.Now(), run_.formats, run_.timeSeparator);
        });
    });
    connect(sameDay_, &QPushButton::clicked, this, [this] {
        PressShortcut(
            [this](CostTestEntries& entries) { PressSameDay(entries, run_.timeSeparator); });
    });
    // The Today buttons change one date and no flag, so they write the box directly instead of
    // going through PressShortcut.
    connect(startToday_, &QPushButton::clicked, this,
            [this] { startDate_->setText(run_.formats.ShortDate(clock_.Now().date())); });
    connect(endToday_, &QPushButton::clicked, this,
            [this] { endDate_->setText(run_.formats.ShortDate(clock_.Now().date())); });
    connect(test_, &QPushButton::clicked, this, &CostTestPanel::RunTest);
    // Enter in a box runs the test, the panel's default button.
    for (QLineEdit* box : {startTime_, startDate_, endTime_, endDate_, volume_}) {
        connect(box, &QLineEdit::returnPressed, this, &CostTestPanel::RunTest);
    }
    connect(close_, &QPushButton::clicked, this, &CostTestPanel::closeRequested);
    connect(ok_, &QPushButton::clicked, this, &CostTestPanel::HideReport);
}

// Captions do not follow the members' names: test_ reads kMsgOk, while ok_ and close_ both read
// kMsgClose.
void CostTestPanel::AssignTexts() {
    const MessageCatalogue& messages = run_.messages;
    startCaption_->setText(messages[kMsgStart]);
    endCaption_->setText(messages[kMsgEnd]);
    quickCaption_->setText(messages[kMsgQuickEntry]);
    startTimeLabel_->setText(messages[kMsgTime]);
    endTimeLabel_->setText(messages[kMsgTime]);
    startDateLabel_->setText(messages[kMsgDate]);
    endDateLabel_->setText(messages[kMsgDate]);
    volumeLabel_->setText(messages[kMsgCostTestVolume]);
    startNow_->setText(messages[kMsgNow]);
    endNow_->setText(messages[kMsgNow]);
    startToday_->setText(messages[kMsgToday]);
    endToday_->setText(messages[kMsgToday]);
    sameDay_->setText(messages[kMsgSameDay]);
    test_->setText(messages[kMsgOk]);
    close_->setText(messages[kMsgClose]);
    ok_->setText(messages[kMsgClose]);
}

void CostTestPanel::FocusFirstBox() {
    startTime_->setFocus();
}

CostTestEntries CostTestPanel::ReadBoxes() const {
    // Starts from pressed_ to keep the flags of earlier shortcut presses; the texts are then all
    // replaced by what the boxes hold now.
    CostTestEntries entries = pressed_;
    entries.startTime = startTime_->text();
    entries.startDate = startDate_->text();
    entries.endTime = endTime_->text();
    entries.endDate = endDate_->text();
    entries.megabytes = volume_->text();
    return entries;
}

// The volume is not written back, so a shortcut that changed megabytes would have no effect on its
// box. Both flags are kept for the next ReadBoxes.
void CostTestPanel::WriteBoxes(const CostTestEntries& entries) {
    startTime_->setText(entries.startTime);
    startDate_->setText(entries.startDate);
    endTime_->setText(entries.endTime);
    endDate_->setText(entries.endDate);
    pressed_.startNowUsed = entries.startNowUsed;
    pressed_.endNowUsed = entries.endNowUsed;
}

// Takes the shortcut as a callable that edits a copy of the entries, then puts the result back.
// What the user typed by hand is read first, so a shortcut works on the current boxes.
template <typename Press>
void CostTestPanel::PressShortcut(Press press) {
    CostTestEntries entries = ReadBoxes();
    press(entries);
    WriteBoxes(entries);
}

void CostTestPanel::RunTest() {
    const CostTestEntries entries = ReadBoxes();
    // An unfinished entry is passed over without a beep. The volume is not among the required
    // boxes: left empty, it goes to RunCostTest as it is.
    if (entries.startTime.isEmpty() || entries.startDate.isEmpty() || entries.endTime.isEmpty() ||
        entries.endDate.isEmpty()) {
        return;
    }
    const QString report = RunCostTest(run_, entries.startTime, entries.startDate, entries.endTime,
                                       entries.endDate, entries.megabytes);
    if (report.isEmpty()) {
        // A time, a date or a volume that cannot be read: there is nothing
        // to price.
        QApplication::beep();
        return;
    }
    ShowReport(report);
}

void CostTestPanel::ShowReport(const QString& report) {
    report_->setText(report);
    resultView_->show();
    // Raised above the boxes and buttons, which stay where they are beneath it.
    resultView_->raise();
    // A hidden button cannot take the focus or a key press, so neither can be reached under the
    // report.
    test_->hide();
    close_->hide();
    ok_->show();
    ok_->setFocus();
}

// Undoes ShowReport step by step. The boxes are not cleared, so one value can be changed and the
// test run again.
void CostTestPanel::HideReport() {
    resultView_->hide();
    ok_->hide();
    test_->show();
    close_->show();
    startTime_->setFocus();
}

void CostTestPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colours::kRed, 1));
    const QPoint top = TwipsPoint(kDividerX, 120);
    // Ends at 2790, above the bottom row of buttons, which begins at 2955.
    const QPoint bottom = TwipsPoint(kDividerX, 2790);
    painter.drawLine(top, bottom);
    painter.drawLine(TwipsPoint(60, kDividerY), TwipsPoint(4875, kDividerY));
}

}  // namespace wendmark
