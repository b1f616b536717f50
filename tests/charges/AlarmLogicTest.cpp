// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/charges/AlarmLogic.h"
#include "support/QtPrinters.h"

namespace wendmark {
namespace {

// Runs the check once a second from `from` to `to` and returns the session
// seconds at which the alarm went off.
std::vector<qint32> FiringsBetween(AlarmState& alarm, qint32 from, qint32 to) {
    std::vector<qint32> firings;
    for (qint32 t = from; t <= to; ++t) {
        // The order matters: MinuteCountChanged remembers the minute it has seen, and AlarmDue is
        // asked just when that minute is a new one, as in a running session.
        if (MinuteCountChanged(alarm, t) && AlarmDue(alarm, t)) {
            firings.push_back(t);
        }
    }
    return firings;
}

// Gives a newly armed alarm that counts from minute 0; the other settings keep their defaults.
AlarmState ArmedFor(int minutes) {
    SettingsRecord settings;
    settings.AlarmMinutes = minutes;
    AlarmState alarm;
    ArmAlarm(alarm, settings);
    return alarm;
}

TEST(AlarmCheck, FiresOnceAsTheIntervalIsCompleted) {
    AlarmState alarm = ArmedFor(30);
    // Three hours hold six half-hours, yet the one firing expected is at 1800 seconds.
    EXPECT_EQ(FiringsBetween(alarm, 0, 3 * 3600), std::vector<qint32>{30 * 60});
}

TEST(AlarmCheck, ActsOnlyWhenTheMinuteCountMoves) {
    AlarmState alarm = ArmedFor(2);
    // Second 59 still lies in minute 0, where the state begins. Second 60 opens minute 1, one
    // short of the interval of 2, and 129 is nine seconds into minute 2.
    EXPECT_FALSE(MinuteCountChanged(alarm, 59));
    EXPECT_TRUE(MinuteCountChanged(alarm, 60));
    EXPECT_FALSE(AlarmDue(alarm, 60));
    EXPECT_FALSE(MinuteCountChanged(alarm, 61));
    // Ticks may be missed: the check made late in the minute still fires.
    EXPECT_TRUE(MinuteCountChanged(alarm, 129));
    EXPECT_TRUE(AlarmDue(alarm, 129));
}

// Checks that come late skip the alarm's own minute; the alarm still goes
// off at the first of them, and only once.
TEST(AlarmCheck, LateCheckFiresOnceAfterTheAlarmMinute) {
    AlarmState alarm = ArmedFor(2);
    std::vector<qint32> firings;
    // These are minutes 1, 5, 6 and 120. The alarm's minute 2 is never seen, so it goes off in
    // minute 5 and stays quiet in 6 and 120.
    for (const qint32 t : {60, 300, 360, 7200}) {
        if (MinuteCountChanged(alarm, t) && AlarmDue(alarm, t)) {
            firings.push_back(t);
        }
    }
    EXPECT_EQ(firings, std::vector<qint32>{300});
    // A new interval arms an alarm that has already gone off: 7200 seconds is minute 120, and one
    // minute more gives 7260.
    SetIntervalFromNow(alarm, 7200, QStringLiteral("1"));
    EXPECT_EQ(FiringsBetween(alarm, 7201, 7400), std::vector<qint32>{7260});
}

TEST(AlarmCheck, NewIntervalCountsFromTheMinuteItWasSet) {
    AlarmState alarm = ArmedFor(30);
    // The firings are not looked at; the run brings the state to 25:40, before the first interval
    // is over.
    FiringsBetween(alarm, 0, 25 * 60 + 40);
    SetIntervalFromNow(alarm, 25 * 60 + 40, QStringLiteral("10"));
    EXPECT_EQ(alarm.base, 25);
    // Minute 25 plus 10 gives minute 35, so the 40 seconds already gone in minute 25 are not
    // added.
    EXPECT_EQ(FiringsBetween(alarm, 25 * 60 + 41, 3600), std::vector<qint32>{35 * 60});
}

TEST(AlarmCheck, SnoozeCountsFromTheMinuteAboutToBegin) {
    AlarmState alarm = ArmedFor(30);
    // At 30:59 the count begins at minute 31, where an interval set by SetIntervalFromNow would
    // begin at 30. The space before the 5 is accepted.
    SetSnoozeFromNow(alarm, 30 * 60 + 59, QStringLiteral(" 5"));
    EXPECT_EQ(alarm.base, 31);
    EXPECT_EQ(alarm.interval, 5);
}

TEST(AlarmCheck, IntervalThatIsNoNumberNeverFires) {
    AlarmState alarm = ArmedFor(30);
    // Text that is no number reads as 0, and an interval of 0 is never due.
    SetIntervalFromNow(alarm, 100, QStringLiteral("soon"));
    EXPECT_EQ(alarm.interval, 0);
    EXPECT_TRUE(FiringsBetween(alarm, 101, 7200).empty());
    // A number too large for an integer must still give a positive interval, not wrap to zero or
    // below.
    SetIntervalFromNow(alarm, 7200, QStringLiteral("1e30"));
    EXPECT_GT(alarm.interval, 0);
}

// Holds the messages that the alarm's texts are put together from. The space that begins 191 and
// 192 separates them from the unit before them.
MessageCatalogue AlarmTexts() {
    MessageCatalogue messages;
    messages.Set(16, QStringLiteral("min"));
    messages.Set(190, QStringLiteral("Alarm after"));
    messages.Set(191, QStringLiteral(" elapsed"));
    messages.Set(192, QStringLiteral(" remaining"));
    messages.Set(230, QStringLiteral("No alarm interval is set."));
    return messages;
}

TEST(AlarmAccount, IntervalElapsedAndRemaining) {
    AlarmState alarm = ArmedFor(30);
    alarm.base = 5;
    // 12:59 counts as minute 12, so 12 - 5 = 7 minutes have gone and 30 - 7 = 23 are left.
    EXPECT_EQ(AlarmInfoText(alarm, 12 * 60 + 59, AlarmTexts()),
              QStringLiteral("Alarm after 30 min\n 7 min elapsed\n 23 min remaining"));
    EXPECT_EQ(AlarmInfoText(ArmedFor(0), 100, AlarmTexts()),
              QStringLiteral("No alarm interval is set."));
    // This text is made without the alarm's state, so it says 0 whatever the interval was.
    EXPECT_EQ(AlarmReachedText(AlarmTexts()), QStringLiteral("Alarm after 0  min"));
    EXPECT_EQ(IntervalEntryText(alarm), QStringLiteral(" 30"));
}

TEST(AlarmAccount, WindowAboveTheWatchOrBelowNearTheTop) {
    const QSize alarmWindow(220, 100);
    // The window is 3 pixels wider than the watch, and half of that, rounded towards zero, moves
    // it from 500 to 499. Above the watch it leaves a gap of 25: 400 - 100 - 25 = 275.
    EXPECT_EQ(AlarmWindowPlace(QRect(500, 400, 217, 117), alarmWindow), QPoint(499, 275));
    // Above, the top would be at 50 - 125 = -75, off the screen, so the window goes 10 pixels
    // below the watch's lower edge: 50 + 117 + 10 = 177.
    EXPECT_EQ(AlarmWindowPlace(QRect(500, 50, 217, 117), alarmWindow), QPoint(499, 177));
}

}  // namespace
}  // namespace wendmark

namespace wendmark {
namespace {

// A megabyte is 1024 * 1024 bytes here.
constexpr quint64 kMegabyte = 1048576;

SettingsRecord Allowance(int megabytes, int percent) {
    SettingsRecord settings;
    settings.AllowanceMegabytes = megabytes;
    settings.AllowanceAlarmPercent = percent;
    return settings;
}

TEST(VolumeAlarm, GoesOffOnceWhenTheUsedShareReachesTheSetting) {
    const SettingsRecord settings = Allowance(1000, 80);
    VolumeAlarmState alarm;
    EXPECT_FALSE(VolumeAlarmDue(alarm, 799 * kMegabyte, settings));
    // One byte short of the share must not be rounded up to it.
    EXPECT_FALSE(VolumeAlarmDue(alarm, 800 * kMegabyte - 1, settings)) << "79.99% is not 80%";
    EXPECT_TRUE(VolumeAlarmDue(alarm, 800 * kMegabyte, settings));
    EXPECT_FALSE(VolumeAlarmDue(alarm, 900 * kMegabyte, settings)) << "once a session";
    EXPECT_FALSE(VolumeAlarmDue(alarm, 2000 * kMegabyte, settings));
}

TEST(VolumeAlarm, ASessionThatBeginsPastTheShareRingsAtItsFirstCheck) {
    VolumeAlarmState alarm;
    // No check below the share has to come first: a fresh state rings at once at 150%.
    EXPECT_TRUE(VolumeAlarmDue(alarm, 1500 * kMegabyte, Allowance(1000, 80)));
    // The share in the text is not capped at 100, and an empty catalogue still yields a readable
    // sentence.
    EXPECT_EQ(VolumeAlarmText(1500 * kMegabyte, Allowance(1000, 80), MessageCatalogue()),
              QStringLiteral("150% of this month's data allowance used"));
}

TEST(VolumeAlarm, NoAllowanceOrNoShareNeverRings) {
    const quint64 lots = std::numeric_limits<quint64>::max();
    for (const SettingsRecord& settings :
         {Allowance(0, 80), Allowance(1000, 0), Allowance(-5, 80), Allowance(1000, -1)}) {
        // A fresh state for each setting, so that a ring for one could not silence the next.
        // Negative settings switch the alarm off just as 0 does.
        VolumeAlarmState alarm;
        EXPECT_FALSE(VolumeAlarmDue(alarm, lots, settings));
    }
    // An allowance of 0 gives a share of 0 instead of a division by zero.
    EXPECT_EQ(AllowanceShare(lots, 0), 0u);
    // The largest count a data line can hold does not overflow the share.
    EXPECT_GT(AllowanceShare(lots, 1), 100u);
}

}  // namespace
}  // namespace wendmark
