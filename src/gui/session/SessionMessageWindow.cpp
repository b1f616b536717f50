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
#include "gui/charges/Alarm.h"
#include "gui/session/HangUp.h"
#include "gui/startup/App.h"

namespace wendmark {
namespace {

// The frame of the window, in twips.
constexpr int kMargin = 120;
constexpr int kWidth = 5400;
constexpr int kInnerWidth = kWidth - 2 * kMargin;
constexpr int kGap = 90;
constexpr int kLineHeight = 315;
constexpr int kCommentHeight = 900;
constexpr int kBarHeight = 255;
constexpr int kButtonWidth = 1620;
constexpr int kButtonHeight = 420;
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
    update();
}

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

SessionMessageWindow::SessionMessageWindow(App& app)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), app_(app) {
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
    const MessageCatalogue& m = app_.program.messages;
    setObjectName(QStringLiteral("SessionMessage"));
    setWindowTitle(m[kMsgProgramName]);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);

    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold = titleLabel_->font();
    bold.setBold(true);
    titleLabel_->setFont(bold);
    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName(QStringLiteral("VersionLabel"));
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    information_ = new QLabel(this);
    information_->setObjectName(QStringLiteral("Information"));
    information_->setWordWrap(true);
    information_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setTabChangesFocus(true);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setText(QString::number(app_.program.settings.AlarmMinutes));
    minutesLabel_ = new QLabel(this);
    minutesLabel_->setObjectName(QStringLiteral("MinutesLabel"));
    minutesUnit_ = new QLabel(this);
    minutesUnit_->setObjectName(QStringLiteral("MinutesUnit"));
    for (QWidget* field : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                           static_cast<QWidget*>(Text3)}) {
        field->installEventFilter(this);
        field->hide();
    }
    minutesLabel_->hide();
    minutesUnit_->hide();

    countdown_ = new CountdownBar(this);
    countdown_->setObjectName(QStringLiteral("Countdown"));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->hide();
    for (QPushButton* button : {Command1, Command2, Command3}) {
        // Enter on a focused button presses it, as in any dialog.
        button->setAutoDefault(true);
    }
    Command1->setDefault(true);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] { AcceptSessionMessage(); });
    connect(Command2, &QPushButton::clicked, this, [this] { AdvanceState(); });
    connect(Command3, &QPushButton::clicked, this, [this] { HangUpNow(); });
    countdownTimer_.setObjectName(QStringLiteral("CountdownTimer"));
    countdownTimer_.setInterval(1000);
    connect(&countdownTimer_, &QTimer::timeout, this, [this] { SessionMessageCountdown(); });
}

void SessionMessageWindow::SetFixedTexts() {
    const MessageCatalogue& m = app_.program.messages;
    Command1->setText(m[kMsgClose]);
    Command3->setText(m[kMsgHangUp]);
    minutesLabel_->setText(m[kMsgAgainIn]);
    minutesUnit_->setText(m[kMsgMinutes]);
    titleLabel_->setText(QLatin1Char(' ') + app_.program.TimerWindowTitle());
    versionLabel_->setText(m[kMsgVersion]);
}

void SessionMessageWindow::SetState(int state) {
    state_ = state;
    Command2->setText(app_.program.messages[state]);
}

void SessionMessageWindow::SetInformation(const QString& text) {
    information_->setText(text);
    information_->show();
    Relayout();
}

// Of the three fields at most one is shown at a time.
void SessionMessageWindow::ShowOnly(QWidget* field) {
    Text1->setVisible(field == Text1);
    Text2->setVisible(field == Text2);
    Text3->setVisible(field == Text3);
    minutesLabel_->setVisible(field == Text3);
    minutesUnit_->setVisible(field == Text3);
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
    int top = kInformationTop;
    if (information_->isVisibleTo(this)) {
        information_->setFixedWidth(TwipsToPixels(kInnerWidth));
        const int height =
            qMax(kLineHeight, information_->heightForWidth(information_->width()) * kTwipsPerPixel);
        information_->setGeometry(Twips(kMargin, top, kInnerWidth, height));
        top += height + kGap;
    }
    if (Text1->isVisibleTo(this)) {
        Text1->setGeometry(Twips(kMargin, top, kInnerWidth, kLineHeight));
        top += kLineHeight + kGap;
    }
    if (Text2->isVisibleTo(this)) {
        Text2->setGeometry(Twips(kMargin, top, kInnerWidth, kCommentHeight));
        top += kCommentHeight + kGap;
    }
    if (Text3->isVisibleTo(this)) {
        minutesLabel_->setGeometry(Twips(kMargin, top, 3060, kLineHeight));
        Text3->setGeometry(Twips(kMargin + 3120, top, 900, kLineHeight));
        minutesUnit_->setGeometry(Twips(kMargin + 4080, top, 1080, kLineHeight));
        top += kLineHeight + kGap;
    }
    countdown_->setGeometry(Twips(kMargin, top, kInnerWidth, kBarHeight));
    top += kBarHeight + kGap;
    Command1->setGeometry(Twips(kMargin, top, kButtonWidth, kButtonHeight));
    Command2->setGeometry(Twips(kMargin + kButtonWidth + kGap, top, kButtonWidth, kButtonHeight));
    Command3->setGeometry(
        Twips(kMargin + 2 * (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight));
    setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(top + kButtonHeight + kMargin));
}

void SessionMessageWindow::ResetCountdownBar() {
    countdown_->Set(kCountdownStartWidth, QString::number(app_.program.settings.MessageSeconds));
    countdown_->show();
}

// While something is typed the countdown stands still; a bar left standing
// with its number would look like a hang, so it goes.
void SessionMessageWindow::StopCountdownForTyping() {
    StopCountdown();
    countdown_->hide();
}

void SessionMessageWindow::PrepareStart(std::unique_ptr<SessionLog> log) {
    log_ = std::move(log);
    startPending_ = true;
    SetState(kStartShown);
    SetInformation(StartReport(app_.program.messages, app_.program.session));
    ShowOnly(nullptr);
    ResetCountdownBar();
}

void SessionMessageWindow::PrepareEnd(std::unique_ptr<SessionLog> log, const QString& report) {
    log_ = std::move(log);
    SetState(kEndShown);
    SetInformation(report);
    ShowOnly(nullptr);
    ResetCountdownBar();
}

void SessionMessageWindow::ShowWithCountdown() {
    ResetCountdownBar();
    shownFor_.start();
    showNormal();
    raise();
    activateWindow();
    Command1->setFocus();
    repaint();
    countdownTimer_.start();
}

bool SessionMessageWindow::IsStartPending() const {
    return startPending_;
}

bool SessionMessageWindow::IsShownForAlarm() const {
    return isVisible() && (state_ == kAlarmShown || state_ == kMinutesTyped);
}

void SessionMessageWindow::StopCountdown() {
    countdownTimer_.stop();
}

void SessionMessageWindow::HideAndReset() {
    StopCountdown();
    hide();
    ResetCountdownBar();
}

void SessionMessageWindow::ShowAlarm() {
    if (state_ == kEndShown || state_ == kCommentTyped) {
        FinishSessionEnd(app_);
        return;
    }
    // A start that is still being confirmed would otherwise never be logged;
    // a title being typed goes with it.
    if (startPending_) {
        if (state_ == kTitleTyped) {
            log_->AppendTitleLine(Text1->text());
        }
        if (!WriteLogInLine()) {
            return;
        }
    }
    const Program& program = app_.program;
    information_->setText(program.settings.AlarmText);
    if (state_ != kMinutesTyped) {
        SetState(kAlarmShown);
        information_->show();
        ShowOnly(nullptr);
    }
    if (IsTrumpetWindowShown(app_) || program.UsesDialUpNetworking()) {
        Command3->show();
    }
    ResetCountdownBar();
    shownFor_.start();
    if (program.settings.MessageSeconds != 0) {
        showNormal();
    }
    raise();
    activateWindow();
    countdownTimer_.start();
}

void SessionMessageWindow::AcceptSessionMessage() {
    switch (state_) {
        case kStartShown:
        case kTitleTyped:
            AcceptStart();
            break;
        case kEndShown:
        case kCommentTyped:
            StopCountdown();
            FinishSessionEnd(app_);
            break;
        case kAlarmShown:
        case kMinutesTyped:
            CloseTimesUp(app_);
            break;
    }
}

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
    const CountdownView view = CountdownAt(
        shownFor_.elapsed(), app_.program.settings.MessageSeconds, countdown_->TrackTwips());
    countdown_->Set(view.barWidth, QString::number(view.remainingSeconds));
    if (view.expired) {
        countdown_->repaint();
        AcceptSessionMessage();
    }
}

bool SessionMessageWindow::WriteLogInLine() {
    startPending_ = false;
    const SessionTimes& session = app_.program.session;
    if (log_->AppendLogInLine(session.startTimeText, session.startDateText) != LogOutcome::Done) {
        app_.EndProgram(1);
        return false;
    }
    return true;
}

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
    AfterStartAccepted(app_);
}

void SessionMessageWindow::AskForTitle() {
    // Whoever types a title takes their time: the countdown stops for good.
    StopCountdownForTyping();
    SetInformation(app_.program.messages[kMsgTypeTitle] + QLatin1Char('\n'));
    ShowOnly(Text1);
    Command1->setText(app_.program.messages[kMsgSkip]);
    SetState(kTitleTyped);
}

void SessionMessageWindow::SaveTitle() {
    log_->AppendTitleLine(Text1->text());
    if (!WriteLogInLine()) {
        return;
    }
    HideAndReset();
    Command1->setText(app_.program.messages[kMsgDismiss]);
    AfterStartAccepted(app_);
}

void SessionMessageWindow::AskForComment() {
    // A comment being typed must not be cut off by the countdown.
    StopCountdownForTyping();
    SetInformation(app_.program.messages[kMsgTypeComment] + QLatin1Char('\n'));
    ShowOnly(Text2);
    SetState(kCommentTyped);
}

void SessionMessageWindow::SaveComment() {
    StopCountdown();
    const LogOutcome outcome = log_->AppendEndComment(Text2->toPlainText());
    FinishSessionEnd(app_, outcome == LogOutcome::Done ? 0 : 1);
}

void SessionMessageWindow::AskForMinutes() {
    StopCountdownForTyping();
    information_->hide();
    Text1->hide();
    ShowOnly(Text3);
    Text3->selectAll();
    Command1->setText(app_.program.messages[kMsgDismiss]);
    SetState(kMinutesTyped);
}

void SessionMessageWindow::ApplyMinutes() {
    AcceptSnooze(app_, Text3->text());
    SetState(kAlarmShown);
    information_->show();
    ShowOnly(nullptr);
    HideAndReset();
}

void SessionMessageWindow::HangUpNow() {
    HangUp(app_, HangUpForMessageButton(app_.program));
}

// Alt+F4 stands for the primary button; the window has no close box.
void SessionMessageWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    AcceptSessionMessage();
}

bool SessionMessageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (IsEnter(key)) {
        AdvanceState();
        return true;
    }
    if (key == Qt::Key_Escape) {
        AcceptSessionMessage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
