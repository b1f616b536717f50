// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/AlarmWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/charges/AlarmLogic.h"
#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/session/WatchPlacement.h"
#include "gui/common/ControlNames.h"
#include "gui/platform/WindowPlatform.h"
#include "gui/session/Alarm.h"
#include "gui/session/SessionHost.h"

namespace wendmark {
namespace {

// Hands the control back with its own type, so the constructor's initialiser list can create and
// position it in one expression.
template <typename Control>
Control* Place(Control* control, const QRect& place) {
    control->setGeometry(place);
    return control;
}

// The buttons' row: three of equal width, unless a caption needs more.
constexpr int kButtonRowLeft = 120;
constexpr int kButtonRowTop = 960;
// In twips, like the rest of the row: 120 + 4050 leaves 120 at the right of the 4290 wide window,
// and 960 + 390 leaves 120 below in its height of 1470.
constexpr int kButtonRowWidth = 4050;
constexpr int kButtonHeight = 390;
constexpr int kButtonGap = 90;

}  // namespace

// The buttons get no geometry here, because their widths depend on captions that the closing
// ShowAccount call sets before it lays them out.
AlarmWindow::AlarmWindow(SessionHost& host)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      host_(host),
      context_(host.sessionWindows()),
      account_(Place(new QLabel(this), Twips(120, 90, 4050, 780))),
      entryCaption_(Place(new QLabel(this), Twips(120, 300, 1500, 300))),
      entry_(Place(new QLineEdit(this), Twips(1650, 255, 690, 360))),
      unit_(Place(new QLabel(this), Twips(2430, 300, 750, 300))),
      intervalButton_(new QPushButton(this)),
      closeButton_(new QPushButton(this)),
      hideButton_(new QPushButton(this)) {
    ApplyControlNames({
        {this, "AlarmWindow"},
        {account_, "AlarmInfo"},
        {entryCaption_, "IntervalCaption"},
        {entry_, "IntervalEntry"},
        {unit_, "UnitLabel"},
        {intervalButton_, "Command1"},
        {closeButton_, "Command2"},
        {hideButton_, "Command3"},
    });
    setWindowTitle(context_.messages[kMsgProgramName] + QLatin1Char(' ') +
                   context_.messages[kMsgAlarm]);
    setFixedSize(TwipsToPixels(4290), TwipsToPixels(1470));
    account_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets eventFilter see Return and Escape before the entry does.
    entry_->installEventFilter(this);
    connect(intervalButton_, &QPushButton::clicked, this, &AlarmWindow::IntervalButtonPressed);
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseAlarmWindow(host_); });
    connect(hideButton_, &QPushButton::clicked, this, [this] { CloseAlarmWindow(host_); });
    ShowAccount(QString());
}

// Also the way back from editing: hiding the entry ends IsEditingInterval, and the first button's
// caption makes its next press start an edit again.
void AlarmWindow::ShowAccount(const QString& text) {
    const MessageCatalogue& messages = context_.messages;
    account_->setText(text);
    account_->show();
    for (QWidget* editing : {static_cast<QWidget*>(entryCaption_), static_cast<QWidget*>(entry_),
                             static_cast<QWidget*>(unit_), static_cast<QWidget*>(hideButton_)}) {
        editing->hide();
    }
    intervalButton_->setText(messages[kMsgNewInterval]);
    closeButton_->setText(messages[kMsgClose]);
    LayOutButtons();
}

// A caption that touches its button's edges reads as cut off: a button
// whose caption needs more room takes it from those that need less.
void AlarmWindow::LayOutButtons() {
    // The captions' room is known once the style has given the buttons
    // their font.
    ensurePolished();
    const QRect row = Twips(kButtonRowLeft, kButtonRowTop, kButtonRowWidth, kButtonHeight);
    const int gap = TwipsToPixels(kButtonGap);
    // The third button counts even while hidden, so its part of the row stays reserved.
    QPushButton* const buttons[] = {intervalButton_, closeButton_, hideButton_};
    const int share = (row.width() - 2 * gap) / 3;
    int widths[3];
    // Starts at minus the room available, so adding the widths leaves the excess. With room 246
    // and hints 100, 60 and 60, the widths 100, 82 and 82 give a surplus of 18.
    int surplus = -(row.width() - 2 * gap);
    for (int i = 0; i < 3; ++i) {
        widths[i] = qMax(share, buttons[i]->sizeHint().width());
        surplus += widths[i];
    }
    // Buttons give from left to right, none below its size hint. In the example the second gives
    // 18 of its spare 22, and 100 + 64 + 82 fills the 246.
    for (int i = 0; i < 3 && surplus > 0; ++i) {
        const int spare = qMax(0, widths[i] - buttons[i]->sizeHint().width());
        const int taken = qMin(spare, surplus);
        widths[i] -= taken;
        surplus -= taken;
    }
    int left = row.left();
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setGeometry(left, row.top(), widths[i], row.height());
        left += widths[i] + gap;
    }
}

// Changes the text alone: during an edit the label stays hidden, and the next ShowAccount replaces
// the text.
void AlarmWindow::SetAccountText(const QString& text) {
    account_->setText(text);
}

QString AlarmWindow::AccountText() const {
    return account_->text();
}

void AlarmWindow::BeginIntervalEdit(const QString& intervalText) {
    const MessageCatalogue& messages = context_.messages;
    // The account label covers the area where the entry and its captions stand.
    account_->hide();
    intervalButton_->setText(messages[kMsgOk]);
    closeButton_->setText(messages[kMsgCancel]);
    hideButton_->setText(messages[kMsgHide]);
    entry_->setText(intervalText);
    entry_->show();
    entryCaption_->setText(messages[kMsgNewIntervalCaption]);
    unit_->setText(messages[kMsgMinutes]);
    entryCaption_->show();
    unit_->show();
    hideButton_->show();
    LayOutButtons();
    // Typing then replaces the suggested interval at once.
    entry_->selectAll();
    entry_->setFocus();
}

// The raw text, unchecked here; AcceptInterval passes it on to SetIntervalFromNow.
QString AlarmWindow::EnteredMinutes() const {
    return entry_->text();
}

bool AlarmWindow::IsEditingInterval() const {
    // isVisible would also be false whenever the whole window is hidden; isHidden tells only of
    // the entry's own state.
    return !entry_->isHidden();
}

// The watch is shifted so that the free area's top counts as zero, and the result is shifted back:
// with the area's top at 30, a watch at 200 is passed as 170, and an answer of 50 becomes 80.
void AlarmWindow::PlaceBeside(const QRect& watch) {
    const QSize size = frameGeometry().size();
    const QRect area = AvailableScreenArea(watch);
    // With no room above the watch the window goes below it: no room above
    // the free area's top, where a panel may stand.
    const QPoint beside =
        AlarmWindowPlace(watch.translated(0, -area.top()), size) + QPoint(0, area.top());
    move(KeepInsideScreen(beside, size, area));
}

void AlarmWindow::IntervalButtonPressed() {
    // The caption is the state: "new interval" opens the edit, any other accepts it.
    if (intervalButton_->text() == context_.messages[kMsgNewInterval]) {
        // Qualified because the member of the same name, which takes the text, hides the free
        // function.
        wendmark::BeginIntervalEdit(host_);
    } else {
        AcceptInterval(host_);
    }
}

bool AlarmWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Going through the buttons gives the keys the same path as the mouse: Return accepts,
            // Escape closes without setting an interval. Returning true keeps the key from the
            // entry.
            intervalButton_->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeButton_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
