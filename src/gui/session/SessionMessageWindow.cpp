// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/SessionMessageWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/log/SessionLog.h"
#include "core/session/SessionReport.h"
#include "core/session/SessionRoute.h"
#include "gui/common/ControlNames.h"
#include "gui/session/Alarm.h"
#include "gui/session/HangUp.h"
#include "gui/session/SessionHost.h"
#include "gui/session/SessionInstance.h"

namespace wendmark {
namespace {

// The frame of the window, in twips.
constexpr int kMargin = 120;
constexpr int kWidth = 5400;
// The width between the margins: 5400 less twice 120 gives 5160 twips.
constexpr int kInnerWidth = kWidth - 2 * kMargin;
constexpr int kGap = 90;
constexpr int kLineHeight = 315;
constexpr int kCommentHeight = 900;
constexpr int kBarHeight = 255;
// Three buttons and two gaps take 3 * 1620 + 2 * 90 = 5040 twips, which fits the inner width of
// 5160. A wider button or a fourth one would not.
constexpr int kButtonWidth = 1620;
constexpr int kButtonHeight = 420;
// The title row starts at 90 and is 315 high, so it ends at 405 and leaves 75 twips above the
// text.
constexpr int kInformationTop = 480;

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CountdownBar::CountdownBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Countdown"));
}

void CountdownBar::Set(int barTwips, const QString& caption) {
    barTwips_ = barTwips;
    caption_ = caption;
    // Only asks for a paint, which comes with the event loop. Code that needs the bar drawn at
    // once calls repaint() too.
    update();
}

// The track's length in twips, the unit Set() takes, so that the countdown can size the bar to the
// real width; paintEvent turns it back into pixels.
int CountdownBar::TrackTwips() const {
    return width() * kTwipsPerPixel;
}

void CountdownBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    painter.fillRect(QRect(0, 0, TwipsToPixels(barTwips_), height()), QColor(255, 0, 0));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

SessionMessageWindow::SessionMessageWindow(SessionHost& host)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      host_(host),
      context_(host.sessionWindows()) {
    // Build makes the controls that SetState and Relayout write to, and Relayout fixes the size
    // that centring needs, so the order matters.
    Build();
    SetState(kStartShown);
    Relayout();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

SessionMessageWindow::~SessionMessageWindow() = default;

void SessionMessageWindow::Build() {
    const MessageCatalogue& m = context_.messages;
    setWindowTitle(m[kMsgProgramName]);
    // Hiding or closing this window must not count as the last window closing and end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);

    titleLabel_ = new QLabel(this);
    QFont bold = titleLabel_->font();
    bold.setBold(true);
    titleLabel_->setFont(bold);
    versionLabel_ = new QLabel(this);
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    information_ = new QLabel(this);
    information_->setWordWrap(true);
    information_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    titleField_ = new QLineEdit(this);
    commentField_ = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of being typed into the comment.
    commentField_->setTabChangesFocus(true);
    minutesField_ = new QLineEdit(this);
    minutesField_->setText(QString::number(context_.settings.AlarmMinutes));
    minutesLabel_ = new QLabel(this);
    minutesUnit_ = new QLabel(this);
    for (QWidget* field : {static_cast<QWidget*>(titleField_), static_cast<QWidget*>(commentField_),
                           static_cast<QWidget*>(minutesField_)}) {
        // The filter gives Enter and Escape their meaning inside the fields; see eventFilter.
        field->installEventFilter(this);
        // Hidden explicitly, because Relayout asks isVisibleTo and would otherwise make room for
        // all three fields.
        field->hide();
    }
    minutesLabel_->hide();
    minutesUnit_->hide();

    countdown_ = new CountdownBar(this);
    acceptButton_ = new QPushButton(this);
    stateButton_ = new QPushButton(this);
    hangUpButton_ = new QPushButton(this);
    hangUpButton_->hide();
    for (QPushButton* button : {acceptButton_, stateButton_, hangUpButton_}) {
        // Enter on a focused button presses it, as in any dialog.
        button->setAutoDefault(true);
    }
    acceptButton_->setDefault(true);
    setTabOrder(acceptButton_, stateButton_);
    setTabOrder(stateButton_, hangUpButton_);

    connect(acceptButton_, &QPushButton::clicked, this, [this] { AcceptSessionMessage(); });
    connect(stateButton_, &QPushButton::clicked, this, [this] { AdvanceState(); });
    connect(hangUpButton_, &QPushButton::clicked, this, [this] { HangUpNow(); });
    // The tick only refreshes the display and looks for the end. The time itself comes from
    // shownFor_.
    countdownTimer_.setInterval(1000);
    connect(&countdownTimer_, &QTimer::timeout, this, [this] { SessionMessageCountdown(); });
    NameControls();
}

void SessionMessageWindow::NameControls() {
    ApplyControlNames({
        {this, "SessionMessage"},
        {titleLabel_, "TitleLabel"},
        {versionLabel_, "VersionLabel"},
        {information_, "Information"},
        {titleField_, "Text1"},
        {commentField_, "Text2"},
        {minutesField_, "Text3"},
        {minutesLabel_, "MinutesLabel"},
        {minutesUnit_, "MinutesUnit"},
        {countdown_, "Countdown"},
        {acceptButton_, "Command1"},
        {stateButton_, "Command2"},
        {hangUpButton_, "Command3"},
        {&countdownTimer_, "CountdownTimer"},
    });
}

void SessionMessageWindow::SetFixedTexts() {
    const MessageCatalogue& m = context_.messages;
    acceptButton_->setText(m[kMsgClose]);
    hangUpButton_->setText(m[kMsgHangUp]);
    minutesLabel_->setText(m[kMsgAgainIn]);
    minutesUnit_->setText(m[kMsgMinutes]);
    titleLabel_->setText(QLatin1Char(' ') + context_.TimerWindowTitle());
    versionLabel_->setText(m[kMsgVersion]);
}

void SessionMessageWindow::SetState(int state) {
    // The state's number is also the number of the second button's caption in the catalogue, so
    // the state constants must stay valid message numbers.
    state_ = state;
    stateButton_->setText(context_.messages[state]);
}

void SessionMessageWindow::SetInformation(const QString& text) {
    information_->setText(text);
    information_->show();
    // The text wraps, so a new one may need another height, and everything below it has to move.
    Relayout();
}

// Of the three fields at most one is shown at a time.
void SessionMessageWindow::ShowOnly(QWidget* field) {
    // A null field matches none of the comparisons and hides them all. The label and the unit go
    // with the minutes field.
    titleField_->setVisible(field == titleField_);
    commentField_->setVisible(field == commentField_);
    minutesField_->setVisible(field == minutesField_);
    minutesLabel_->setVisible(field == minutesField_);
    minutesUnit_->setVisible(field == minutesField_);
    // Follows the visibility changes, since the layout skips hidden fields.
    Relayout();
    if (field != nullptr) {
        field->setFocus();
    }
}

// Everything stands in one column: the information text, the field below
// it, the countdown bar, the buttons.
void SessionMessageWindow::Relayout() {
    titleLabel_->setGeometry(Twips(kMargin, 90, 3600, kLineHeight));
    versionLabel_->setGeometry(Twips(kWidth - kMargin - 1560, 90, 1560, kLineHeight));
    // The next free line, moved down by each part that is visible. With one line of text and no
    // field, the bar stands at 480 + 315 + 90 = 885, the buttons at 885 + 255 + 90 = 1230, and the
    // window is 1230 + 420 + 120 = 1770 twips high.
    int top = kInformationTop;
    // Asks whether the text would show if the window did, so the layout also comes out right while
    // the window is still hidden, as in PrepareStart and PrepareEnd.
    if (information_->isVisibleTo(this)) {
        // The width is fixed first, because the height of the wrapped text is worked out from it.
        // A short text still gets one full line of height.
        information_->setFixedWidth(TwipsToPixels(kInnerWidth));
        const int height =
            qMax(kLineHeight, information_->heightForWidth(information_->width()) * kTwipsPerPixel);
        information_->setGeometry(Twips(kMargin, top, kInnerWidth, height));
        top += height + kGap;
    }
    if (titleField_->isVisibleTo(this)) {
        titleField_->setGeometry(Twips(kMargin, top, kInnerWidth, kLineHeight));
        top += kLineHeight + kGap;
    }
    if (commentField_->isVisibleTo(this)) {
        commentField_->setGeometry(Twips(kMargin, top, kInnerWidth, kCommentHeight));
        top += kCommentHeight + kGap;
    }
    if (minutesField_->isVisibleTo(this)) {
        minutesLabel_->setGeometry(Twips(kMargin, top, 3060, kLineHeight));
        minutesField_->setGeometry(Twips(kMargin + 3120, top, 900, kLineHeight));
        // The row ends at 120 + 4080 + 1080 = 5280 twips, which is the right margin.
        minutesUnit_->setGeometry(Twips(kMargin + 4080, top, 1080, kLineHeight));
        top += kLineHeight + kGap;
    }
    countdown_->setGeometry(Twips(kMargin, top, kInnerWidth, kBarHeight));
    top += kBarHeight + kGap;
    acceptButton_->setGeometry(Twips(kMargin, top, kButtonWidth, kButtonHeight));
    stateButton_->setGeometry(
        Twips(kMargin + kButtonWidth + kGap, top, kButtonWidth, kButtonHeight));
    hangUpButton_->setGeometry(
        Twips(kMargin + 2 * (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight));
    // The height is whatever the column came to, so the window grows and shrinks with its
    // contents.
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(top + kButtonHeight + kMargin));
}

void SessionMessageWindow::ResetCountdownBar() {
    countdown_->Set(kCountdownStartWidth, QString::number(context_.settings.MessageSeconds));
    // The bar may have been hidden by StopCountdownForTyping.
    countdown_->show();
}

// While something is typed the countdown stands still; a bar left standing
// with its number would look like a hang, so it goes.
void SessionMessageWindow::StopCountdownForTyping() {
    StopCountdown();
    countdown_->hide();
}

void SessionMessageWindow::PrepareStart(std::unique_ptr<SessionLog> log) {
    // The window owns the log from here on. It is needed later for the log-in line, the title and
    // the comment.
    log_ = std::move(log);
    // Marks the log-in line as not yet written. WriteLogInLine clears it, and ShowAlarm and
    // AcceptPendingStart look at it to catch up on a start nobody has confirmed.
    startPending_ = true;
    SetState(kStartShown);
    SetInformation(StartReport(context_.messages, context_.session));
    ShowOnly(nullptr);
    ResetCountdownBar();
}

void SessionMessageWindow::PrepareEnd(std::unique_ptr<SessionLog> log, const QString& report) {
    log_ = std::move(log);
    SetState(kEndShown);
    SetInformation(report);
    // Clears away any field left open by an earlier message in this window.
    ShowOnly(nullptr);
    ResetCountdownBar();
}

void SessionMessageWindow::ShowWithCountdown() {
    ResetCountdownBar();
    // The countdown is measured from here, so this restarts on every showing.
    shownFor_.start();
    showNormal();
    raise();
    activateWindow();
    // Enter then accepts the message straight away.
    acceptButton_->setFocus();
    // Paints the window now instead of waiting for the event loop to get to it.
    repaint();
    countdownTimer_.start();
}

bool SessionMessageWindow::IsStartPending() const {
    return startPending_;
}

bool SessionMessageWindow::IsShownForAlarm() const {
    // The state alone is not enough: it stays at the alarm after the window has been hidden.
    return isVisible() && (state_ == kAlarmShown || state_ == kMinutesTyped);
}

void SessionMessageWindow::StopCountdown() {
    countdownTimer_.stop();
}

void SessionMessageWindow::HideAndReset() {
    StopCountdown();
    hide();
    // Leaves a full bar behind for the next showing. The state and the log are kept.
    ResetCountdownBar();
}

void SessionMessageWindow::ShowAlarm(const QString& text, AlarmKind kind) {
    // An alarm that arrives while the session's end is on the screen is not shown; the end is
    // completed instead.
    if (state_ == kEndShown || state_ == kCommentTyped) {
        FinishSessionEnd(host_.sessionRun());
        return;
    }
    // A start that is still being confirmed would otherwise never be logged;
    // a title being typed goes with it.
    if (startPending_) {
        // The title goes in ahead of the log-in line, the same order as in SaveTitle.
        if (state_ == kTitleTyped) {
            log_->AppendTitleLine(titleField_->text());
        }
        // On failure the program has already been told to end, so no alarm is put up.
        if (!WriteLogInLine()) {
            return;
        }
    }
    // While a new value is being typed this label is hidden. The text is stored all the same and
    // appears when ApplyMinutes shows the label again.
    information_->setText(text);
    // A new alarm being typed is of the kind it was asked for.
    if (state_ != kMinutesTyped) {
        alarmKind_ = kind;
        SetState(kAlarmShown);
        information_->show();
        ShowOnly(nullptr);
    }
    // Offered when the dialer's window is there or dial-up networking is in use, so that there is
    // something for the button to hang up.
    if (IsTrumpetWindowShown(host_) || context_.UsesDialUpNetworking()) {
        hangUpButton_->show();
    }
    ResetCountdownBar();
    shownFor_.start();
    // With a message time of 0 a hidden window stays hidden, though the timer below is started all
    // the same.
    if (context_.settings.MessageSeconds != 0) {
        showNormal();
    }
    raise();
    activateWindow();
    countdownTimer_.start();
}

// The accept button, Escape in a field, Alt+F4 and the end of the countdown all arrive here, and
// the state decides what they mean. In the typing states the field is not read: a title, comment
// or new alarm value that was not saved is passed over.
void SessionMessageWindow::AcceptSessionMessage() {
    switch (state_) {
        case kStartShown:
        case kTitleTyped:
            AcceptStart();
            break;
        case kEndShown:
        case kCommentTyped:
            // The timer stops first, so that no later tick can finish the session a second time.
            StopCountdown();
            FinishSessionEnd(host_.sessionRun());
            break;
        case kAlarmShown:
        case kMinutesTyped:
            CloseTimesUp(host_);
            break;
    }
}

// The second button, and Enter in a field, move each message between two states: from shown to
// typing, which opens the field, and from typing onwards, which stores what was entered.
void SessionMessageWindow::AdvanceState() {
    switch (state_) {
        case kStartShown:
            AskForTitle();
            break;
        case kTitleTyped:
            SaveTitle();
            break;
        case kEndShown:
            AskForComment();
            break;
        case kCommentTyped:
            SaveComment();
            break;
        case kAlarmShown:
            AskForMinutes();
            break;
        case kMinutesTyped:
            ApplyMinutes();
            break;
    }
}

void SessionMessageWindow::SessionMessageCountdown() {
    // Worked out from the milliseconds since the window was shown, not by counting ticks, so a
    // late or missed tick does not lengthen the wait.
    const CountdownView view = CountdownAt(shownFor_.elapsed(), context_.settings.MessageSeconds,
                                           countdown_->TrackTwips());
    countdown_->Set(view.barWidth, QString::number(view.remainingSeconds));
    if (view.expired) {
        // Drawn at once, because accepting may hide the window before a queued paint gets its
        // turn.
        countdown_->repaint();
        AcceptSessionMessage();
    }
}

bool SessionMessageWindow::WriteLogInLine() {
    // Cleared before the write, so that a failed write is not tried again by a later alarm or by
    // AcceptPendingStart.
    startPending_ = false;
    const SessionTimes& session = context_.session;
    if (log_->AppendLogInLine(session.startTimeText, session.startDateText) != LogOutcome::Done) {
        // After false the program is ending with code 1, and the caller must not go on with the
        // session's start.
        host_.EndProgram(1);
        return false;
    }
    return true;
}

// Writes the line and hides the window but, unlike AcceptStart, does not go on to
// AfterStartAccepted. Without a pending start it does nothing, so it may be called at any time.
void SessionMessageWindow::AcceptPendingStart() {
    if (startPending_) {
        StopCountdown();
        WriteLogInLine();
        HideAndReset();
    }
}

void SessionMessageWindow::AcceptStart() {
    StopCountdown();
    if (!WriteLogInLine()) {
        return;
    }
    HideAndReset();
    // Reached once the log-in line is written and the window is out of the way.
    AfterStartAccepted(host_.sessionRun());
}

void SessionMessageWindow::AskForTitle() {
    // Whoever types a title takes their time: the countdown stops for good.
    StopCountdownForTyping();
    SetInformation(context_.messages[kMsgTypeTitle] + QLatin1Char('\n'));
    ShowOnly(titleField_);
    // Accepting now means starting without a title, so the caption changes with it.
    acceptButton_->setText(context_.messages[kMsgSkip]);
    SetState(kTitleTyped);
}

void SessionMessageWindow::SaveTitle() {
    log_->AppendTitleLine(titleField_->text());
    if (!WriteLogInLine()) {
        return;
    }
    HideAndReset();
    // Replaces the caption AskForTitle set, which no longer fits once the title is stored.
    acceptButton_->setText(context_.messages[kMsgDismiss]);
    AfterStartAccepted(host_.sessionRun());
}

void SessionMessageWindow::AskForComment() {
    // A comment being typed must not be cut off by the countdown.
    StopCountdownForTyping();
    SetInformation(context_.messages[kMsgTypeComment] + QLatin1Char('\n'));
    ShowOnly(commentField_);
    SetState(kCommentTyped);
}

void SessionMessageWindow::SaveComment() {
    StopCountdown();
    const LogOutcome outcome = log_->AppendEndComment(commentField_->toPlainText());
    // The session is finished even if the comment could not be written; the failure is passed on
    // as 1.
    FinishSessionEnd(host_.sessionRun(), outcome == LogOutcome::Done ? 0 : 1);
}

void SessionMessageWindow::AskForMinutes() {
    StopCountdownForTyping();
    // The same field, label and unit serve both kinds of alarm, so all three are set each time: a
    // percentage of the allowance, or minutes until the next alarm.
    if (alarmKind_ == AlarmKind::Allowance) {
        minutesLabel_->setText(context_.messages[kMsgAllowanceAlarmLabel]);
        minutesUnit_->setText(context_.messages[kMsgPercent]);
        minutesField_->setText(
            QString::number(VolumeAlarmShare(host_.session().VolumeAlarmRun(), context_.settings)));
    } else {
        minutesLabel_->setText(context_.messages[kMsgAgainIn]);
        minutesUnit_->setText(context_.messages[kMsgMinutes]);
        // The interval of the running alarm, which may differ from the stored setting that Build
        // put in the field.
        minutesField_->setText(QString::number(host_.session().AlarmRun().interval));
    }
    // Hidden before ShowOnly lays the window out, so the entry row moves up into the text's place.
    information_->hide();
    titleField_->hide();
    ShowOnly(minutesField_);
    // Typing then replaces the old value.
    minutesField_->selectAll();
    acceptButton_->setText(context_.messages[kMsgDismiss]);
    SetState(kMinutesTyped);
}

void SessionMessageWindow::ApplyMinutes() {
    // alarmKind_ still names the alarm the value was asked for, since ShowAlarm leaves it alone
    // while typing goes on. The text is handed over as typed.
    if (alarmKind_ == AlarmKind::Allowance) {
        AcceptAllowanceShare(host_, minutesField_->text());
    } else {
        AcceptSnooze(host_, minutesField_->text());
    }
    // Leaves the typing state, or ShowAlarm would take the next alarm for one still being typed
    // and keep its text hidden.
    SetState(kAlarmShown);
    information_->show();
    ShowOnly(nullptr);
    HideAndReset();
}

void SessionMessageWindow::HangUpNow() {
    // The route comes from the stored dialer type, not from which condition made the button
    // visible.
    HangUp(host_, HangUpForMessageButton(context_.settings, context_.messages));
}

// Alt+F4 stands for the primary button; the window has no close box.
void SessionMessageWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window by itself; the accept action decides
    // whether it goes.
    event->ignore();
    AcceptSessionMessage();
}

bool SessionMessageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (IsEnter(key)) {
        // Returning true keeps the key from the field, so Enter in the comment saves it instead of
        // starting a new line. Only the key is compared, so Shift+Enter does the same.
        AdvanceState();
        return true;
    }
    if (key == Qt::Key_Escape) {
        AcceptSessionMessage();
        return true;
    }
    // Every other key goes on to the field as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
