// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QLineEdit>
#include <QPushButton>

#include "core/common/Messages.h"
#include "session/WatchTestFixture.h"

namespace wendmark {
namespace {

using testing::WatchSession;

// Runs a session with an alarm against the fixture's clock, sounds and window record, so that a
// test can step through its seconds and look at what rang, showed or was sent.
class AlarmSession : public WatchSession {
  protected:
    // The settings must be in place before Start, since the session arms its alarm from them. It
    // can be called again in one test and switches the alarm back on.
    void StartWithAlarm(int minutes) {
        program.settings.AlarmEnabled = 1;
        program.settings.AlarmMinutes = minutes;
        Start("2026-12-15T17:30:00");
    }
    // Counts since the test began, so a second alarm makes it 2.
    qsizetype TimesUpRung() const { return sounds.Count(TimesUpSound()); }
    // A reference cannot say that the window is missing; a test that needs to know asks
    // ExistingMessage() instead.
    SessionMessageWindow& message() { return app.session().Message(); }
    QPushButton* AlarmButton(const char* name) { return In<QPushButton>(alarmWindow(), name); }
    // The alarm window may not have been made yet, so null counts as not shown.
    bool AlarmWindowShown() { return alarmWindow() != nullptr && alarmWindow()->isVisible(); }
};

// The parameter says whether the watch is shown; sound and message must be the same either way.
class AlarmWatchShownOrHidden : public AlarmSession, public ::testing::WithParamInterface<bool> {};

TEST_P(AlarmWatchShownOrHidden, FiresAsTheThirtiethMinuteIsCompleted) {
    const bool watchShown = GetParam();
    program.settings.ShowWatch = watchShown ? 1 : 0;
    StartWithAlarm(30);
    RunUntil(30 * 60 - 1);
    EXPECT_EQ(TimesUpRung(), 0);
    EXPECT_FALSE(message().isVisible());

    TickAt(30 * 60);
    EXPECT_EQ(TimesUpRung(), 1);
    EXPECT_TRUE(message().isVisible());
    EXPECT_EQ(message().State(), SessionMessageWindow::kAlarmShown);
    // With ShowWatch at 0 there is no watch at all, not merely a hidden one.
    EXPECT_EQ(Watch(app) != nullptr, watchShown);
    if (watchShown) {
        EXPECT_TRUE(ShownOnWatch("AlarmRingingSign"));
    }
    // Once for its interval.
    RunUntil(90 * 60);
    EXPECT_EQ(TimesUpRung(), 1);
}

INSTANTIATE_TEST_SUITE_P(Watch, AlarmWatchShownOrHidden, ::testing::Bool());

// A tick can come round while the start is still on its way to the log (the
// connect sound lets the events go on), before the session's windows are
// made: an alarm due then still shows its message, with its captions.
TEST_F(AlarmSession, AlarmDueBeforeTheStartWindowsAreMadeShowsItsMessage) {
    program.settings.ShowWatch = 0;
    program.settings.AlarmEnabled = 1;
    program.settings.AlarmMinutes = 2;
    // These lines take the steps of a start by hand and stop before the windows are made, which
    // Start would not do.
    start = QDateTime(QDate(2026, 12, 15), QTime(17, 30));
    clock.Set(start);
    FillStartFields(program.session, start, formats);
    app.session().StartAfresh();
    ArmAlarmAtStart(app);
    ASSERT_EQ(app.session().ExistingMessage(), nullptr);

    TickAt(100);
    EXPECT_EQ(TimesUpRung(), 1);
    // Asked before message() is used, so that the window found here is one the tick made.
    ASSERT_NE(app.session().ExistingMessage(), nullptr);
    EXPECT_TRUE(message().isVisible());
    EXPECT_EQ(message().State(), SessionMessageWindow::kAlarmShown);
    EXPECT_EQ(In<QPushButton>(&message(), "Command1")->text(), program.messages[kMsgClose]);
}

TEST_F(AlarmSession, NewIntervalSetInTheAlarmWindowCountsFromItsMinute) {
    StartWithAlarm(30);
    RunUntil(25 * 60 + 40);
    DoubleClick(OnWatch("AlarmArmedSign"));
    ASSERT_TRUE(AlarmWindowShown());
    // 25:40 counts as 25 whole minutes, which leaves 5 of the 30.
    EXPECT_EQ(Text(In(alarmWindow(), "AlarmInfo")),
              QStringLiteral("Alarm after 30 min\n 25 min elapsed\n 5 min remaining"));

    // The same button serves both states: in the account it opens the entry, and there it carries
    // message 52 as its caption.
    AlarmButton("Command1")->click();
    auto* entry = In<QLineEdit>(alarmWindow(), "IntervalEntry");
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), QStringLiteral(" 30"));
    EXPECT_EQ(AlarmButton("Command1")->text(), program.messages[52]);
    EXPECT_TRUE(AlarmButton("Command3")->isVisible());
    QTest::keyClicks(entry, QStringLiteral("10"));  // replaces the selected interval
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(AlarmWindowShown());
    EXPECT_EQ(app.session().AlarmRun().base, 25);
    EXPECT_EQ(app.session().AlarmRun().interval, 10);

    // This run also passes minute 30, when the old interval would have ended, and nothing may ring
    // there. The new one ends at 25 + 10 = 35.
    RunUntil(35 * 60 - 1);
    EXPECT_EQ(TimesUpRung(), 0);
    TickAt(35 * 60);
    EXPECT_EQ(TimesUpRung(), 1);
}

TEST_F(AlarmSession, EscapeInTheEntryKeepsTheInterval) {
    StartWithAlarm(30);
    ShowAlarmInfo(app);
    AlarmButton("Command1")->click();
    auto* entry = In<QLineEdit>(alarmWindow(), "IntervalEntry");
    // The typed 5 must be dropped; Return would have made it the interval.
    QTest::keyClicks(entry, QStringLiteral("5"));
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(AlarmWindowShown());
    EXPECT_EQ(app.session().AlarmRun().interval, 30);
    // Shown again, the window gives its account, not the entry.
    ShowAlarmInfo(app);
    // The entry found earlier is used again, so the test relies on closing to hide the window and
    // not destroy it.
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(AlarmButton("Command1")->text(), program.messages[189]);
}

// "New interval..." and the rest have room round their captions, in the
// window's row, one beside the other, in both of the window's states.
TEST_F(AlarmSession, EveryButtonsCaptionFitsItsButton) {
    StartWithAlarm(30);
    ShowAlarmInfo(app);
    auto captionsFit = [this] {
        // The left edge allowed for the next button, moved past each one in turn, so that an
        // overlap or a wrong order fails.
        int right = 0;
        for (const char* name : {"Command1", "Command2", "Command3"}) {
            const QPushButton* button = AlarmButton(name);
            // The size hint is the room that the button's style asks for round its caption.
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_GE(button->x(), right) << name;
            // QRect::right() is the last pixel inside the button, so the next may begin one
            // further on.
            right = button->geometry().right() + 1;
        }
        EXPECT_LE(right, alarmWindow()->width());
    };
    captionsFit();
    AlarmButton("Command1")->click();
    captionsFit();
}

TEST_F(AlarmSession, WithoutCountdownTheMessageStaysHiddenAndTheNextStepEndsTheEpisode) {
    // With 0 seconds the alarm rings without showing its message, and it counts as enabled until
    // the next countdown step.
    program.settings.MessageSeconds = 0;
    StartWithAlarm(2);
    RunUntil(120);
    EXPECT_EQ(TimesUpRung(), 1);
    EXPECT_FALSE(message().isVisible());
    EXPECT_EQ(program.settings.AlarmEnabled, 1);

    // The step is taken by hand here. It switches the alarm off and removes the armed sign but
    // leaves the ringing sign, and it sends no keys to the timer window.
    message().SessionMessageCountdown();
    EXPECT_EQ(program.settings.AlarmEnabled, 0);
    EXPECT_FALSE(ShownOnWatch("AlarmArmedSign"));
    EXPECT_TRUE(ShownOnWatch("AlarmRingingSign"));
    EXPECT_TRUE(windows.sent.isEmpty());
}

TEST_F(AlarmSession, ClosingTheTimesUpMessageMayCloseTheTimerWindowToo) {
    for (const int action : {0, 1}) {
        SCOPED_TRACE(action);
        // Both passes share one fixture, so what the first sent must not count for the second.
        windows.sent.clear();
        program.settings.TimesUpAction = action;
        StartWithAlarm(2);
        RunUntil(120);
        ASSERT_TRUE(message().isVisible());
        In<QPushButton>(&message(), "Command1")->click();
        EXPECT_FALSE(message().isVisible());
        EXPECT_EQ(program.settings.AlarmEnabled, 0);
        // The record holds the window's title and the keys sent to it; action 1 sends Alt+F4 to
        // the timer window, and action 0 sends nothing.
        const QStringList closed{program.TimerWindowTitle() + QStringLiteral(" Alt+F4")};
        EXPECT_EQ(windows.sent, action == 1 ? closed : QStringList());
    }
}

TEST_F(AlarmSession, SnoozeFromTheTimesUpMessageRearms) {
    StartWithAlarm(2);
    RunUntil(120);
    // The first click turns the message to its minutes entry, and the second, below, takes what
    // was entered.
    In<QPushButton>(&message(), "Command2")->click();  // asks for minutes
    auto* minutes = In<QLineEdit>(&message(), "Text3");
    ASSERT_NE(minutes, nullptr);
    minutes->setText(QStringLiteral("3"));
    In<QPushButton>(&message(), "Command2")->click();
    EXPECT_FALSE(message().isVisible());
    // Unlike closing the message, a snooze leaves the alarm enabled.
    EXPECT_EQ(program.settings.AlarmEnabled, 1);
    EXPECT_TRUE(ShownOnWatch("AlarmArmedSign"));
    // Snoozed in minute 2 for 3 minutes, the alarm is next due in minute 5, at 300 seconds.
    RunUntil(5 * 60 - 1);
    EXPECT_EQ(TimesUpRung(), 1);
    TickAt(5 * 60);
    EXPECT_EQ(TimesUpRung(), 2);
}

TEST_F(AlarmSession, DoubleClickOnTheArmedSignTwiceShowsThenSwitchesOff) {
    // Away from the screen's edges, where the window has room to be centred.
    program.windows.watchLeft = 4500;
    // At 15 twips to a pixel, 4500 twips are 300 pixels, which leaves room for the alarm window
    // above the watch.
    program.windows.watchTop = 4500;
    StartWithAlarm(30);
    RunUntil(60);
    DoubleClick(OnWatch("AlarmArmedSign"));
    EXPECT_TRUE(AlarmWindowShown());
    // The window sits centred above the watch.
    EXPECT_EQ(alarmWindow()->frameGeometry().center().x(), watch().frameGeometry().center().x());
    EXPECT_LT(alarmWindow()->frameGeometry().bottom(), watch().frameGeometry().top());

    // While the window is open, the same double-click closes it and switches the alarm off.
    DoubleClick(OnWatch("AlarmArmedSign"));
    EXPECT_FALSE(AlarmWindowShown());
    EXPECT_EQ(program.settings.AlarmEnabled, 0);
    EXPECT_FALSE(ShownOnWatch("AlarmArmedSign"));

    // The watch must go on counting without its alarm: 125 seconds read as 0:02:05.
    TickAt(125);
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("0:02:05"));
    // One minute past the interval that was switched off.
    RunUntil(31 * 60);
    EXPECT_EQ(TimesUpRung(), 0);
}

TEST_F(AlarmSession, RingingSignOpensTheWindowSayingTheAlarmWentOff) {
    StartWithAlarm(1);
    RunUntil(60);
    ASSERT_TRUE(ShownOnWatch("AlarmRingingSign"));
    DoubleClick(OnWatch("AlarmRingingSign"));
    EXPECT_TRUE(AlarmWindowShown());
    // The ringing sign leads to the fixed text for an alarm that went off, with its 0, and not to
    // the account of elapsed and remaining minutes.
    EXPECT_EQ(Text(In(alarmWindow(), "AlarmInfo")), QStringLiteral("Alarm after 0  min"));
}

TEST_F(AlarmSession, OpenAlarmWindowIsRefreshedEachMinute) {
    StartWithAlarm(30);
    // Opened at the start and not again, so the text below can come from the ticks alone: 3
    // minutes gone, 30 - 3 = 27 left.
    ShowAlarmInfo(app);
    RunUntil(3 * 60);
    EXPECT_EQ(Text(In(alarmWindow(), "AlarmInfo")),
              QStringLiteral("Alarm after 30 min\n 3 min elapsed\n 27 min remaining"));
}

}  // namespace
}  // namespace wendmark
