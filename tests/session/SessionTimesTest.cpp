// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/common/SessionTimes.h"
#include "core/platform/LocaleFormats.h"
#include "log/TestProgram.h"
#include "support/ScopedTimeZone.h"

namespace wendmark {
namespace {

// Checks how a session's start and end become text fields, a duration in seconds, and times parsed
// back from text. Session is the path the field and duration tests share: it turns two ISO texts
// into moments, settles which occurrence the start means by looking at the end, fills both sets of
// fields and then computes the duration. The duration tables run it twice, once in the zone the
// tests are started in and once under Berlin time, where clock changes make the wall-clock
// difference and the time passed disagree.
QDateTime At(const char* isoMoment) {
    return QDateTime::fromString(QString::fromLatin1(isoMoment), Qt::ISODate);
}

// A start read back as a local date and time (its offset unknown), an end
// from the clock (an offset in the text makes it one occurrence).
SessionTimes Session(const char* start, const char* end) {
    const LocaleFormats formats(QLocale::c());
    // Local time is what the fields show, and the conversion keeps the instant: an end given as
    // 02:40+01:00 stays the second 02:40 of that night.
    const QDateTime endMoment = At(end).toLocalTime();
    SessionTimes times;
    // Only the date and time of the start are handed on, so an offset written in its text would
    // have no effect. The end has to be known first, because StartBefore chooses between two
    // possible starts by it.
    FillStartFields(times, StartBefore(At(start).date(), At(start).time(), endMoment), formats);
    FillEndFields(times, endMoment, formats);
    // Needs both the start and the end fields, so it follows the two fills.
    ComputeDuration(times);
    return times;
}

TEST(SessionTimes, FieldsFromAMoment) {
    const SessionTimes times = Session("2026-12-13T07:05:09", "2026-12-19T17:45:00");
    EXPECT_EQ(times.startTimeText, QStringLiteral("07:05:09"));
    EXPECT_EQ(times.startHour, QStringLiteral("07"));
    // The minute is expected without a leading zero, unlike the hour and the second.
    EXPECT_EQ(times.startMinute, QStringLiteral("5"));
    EXPECT_EQ(times.startSecond, QStringLiteral("09"));
    EXPECT_EQ(times.startDayOfYear, QStringLiteral("347"));
    // Weekdays count from Sunday as 1 to Saturday as 7, which differs from Qt's dayOfWeek(), where
    // Monday is 1.
    EXPECT_EQ(times.startWeekday, 1);  // Sunday
    // The day of the year counts from 1 and is not reduced before multiplying, so 1 January at
    // midnight is 86400 and not 0.
    EXPECT_EQ(times.startSecondsOfYear, 347 * 86400 + 7 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(times.endWeekday, 7);  // Saturday
    EXPECT_EQ(times.endTimeText, QStringLiteral("17:45:00"));
}

// The name becomes part of the test's name, so within a table it must be unique and made of
// letters, digits or underscores, as GoogleTest demands.
struct DurationCase {
    const char* name;
    const char* start;
    const char* end;
    // A signed 32-bit count reaches 2147483647 s, about 68 years; a span beyond that is expected
    // as 0, not as a wrapped number.
    qint32 seconds;
};

class DurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, CountsTheTimeThatReallyPassed) {
    const DurationCase& c = GetParam();
    EXPECT_EQ(Session(c.start, c.end).durationSeconds, c.seconds);
}

// The year-end rows would go wrong if seconds of the year were subtracted without the length of
// the year between: 2028 has 366 days, so 23:00 on 31 December to 01:00 is 7200 s only when the
// leap day is counted.
INSTANTIATE_TEST_SUITE_P(
    Spans, DurationTest,
    ::testing::Values(
        DurationCase{"AcrossMidnight", "2026-12-15T23:59:30", "2026-12-16T00:00:30", 60},
        DurationCase{"AcrossNewYear", "2026-12-31T23:59:00", "2027-01-01T00:01:00", 120},
        DurationCase{"AcrossTheEndOfALeapYear", "2028-12-31T23:00:00", "2029-01-01T01:00:00", 7200},
        DurationCase{"AcrossLeapDay", "2028-02-28T12:00:00", "2028-03-01T12:00:00", 2 * 86400},
        DurationCase{"OverAWholeLeapYear", "2028-01-01T00:00:00", "2029-01-01T00:00:00",
                     366 * 86400},
        // A clock set back: the session counts 0 seconds.
        DurationCase{"EndAnHourBeforeTheStart", "2026-12-15T18:30:00", "2026-12-15T17:30:00", 0},
        DurationCase{"EndInTheYearBefore", "2027-01-01T10:00:00", "2026-12-31T10:00:00", 0},
        // More than 32-bit seconds hold: a log-in line of year 1.
        DurationCase{"FromYearOne", "0001-01-01T10:00:00", "2026-12-15T10:00:00", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Daylight saving in Berlin began on 29 March 2026 at 02:00 (to 03:00) and
// ends on 25 October 2026 at 03:00 (back to 02:00).
class BerlinDuration : public ::testing::TestWithParam<DurationCase> {
  private:
    // As a member it is set up before the test body runs, so Session already converts in Berlin
    // time, and it lasts until the fixture is destroyed.
    testing::ScopedTimeZone berlin_{"Europe/Berlin"};
};

TEST_P(BerlinDuration, CountsTheTimeThatReallyPassed) {
    const DurationCase& c = GetParam();
    EXPECT_EQ(Session(c.start, c.end).durationSeconds, c.seconds);
}

// For a start at 02:30 and an end at 03:30, the first 02:30 gives 2 hours and the second 1 hour,
// so 3600 is expected. With an end at 02:40+02:00, the second 02:10 would lie 30 minutes after the
// end, so the first one is taken. Overnight, 22:00 to 06:00 reads as 8 hours but lasts 9.
INSTANTIATE_TEST_SUITE_P(
    DaylightSaving, BerlinDuration,
    ::testing::Values(DurationCase{"SpringForwardLosesAnHour", "2026-03-29T01:30:00",
                                   "2026-03-29T03:30:00", 3600},
                      DurationCase{"FallBackGainsAnHour", "2026-10-25T01:30:00",
                                   "2026-10-25T03:30:00", 3 * 3600},
                      // A start in the repeated hour, read back without its
                      // offset: the occurrence that gives the shortest span
                      // that is not negative.
                      DurationCase{"RepeatedHourStartBeforeALaterEnd", "2026-10-25T02:30:00",
                                   "2026-10-25T03:30:00", 3600},
                      DurationCase{"RepeatedHourBothInTheSecondOccurrence", "2026-10-25T02:10:00",
                                   "2026-10-25T02:40:00+01:00", 30 * 60},
                      DurationCase{"RepeatedHourBothInTheFirstOccurrence", "2026-10-25T02:10:00",
                                   "2026-10-25T02:40:00+02:00", 30 * 60},
                      DurationCase{"RepeatedHourEndBeforeTheStartsTime", "2026-10-25T02:40:00",
                                   "2026-10-25T02:10:00+01:00", 30 * 60},
                      DurationCase{"OverNightAcrossTheChange", "2026-10-24T22:00:00",
                                   "2026-10-25T06:00:00", 9 * 3600}),
    [](const auto& info) { return std::string(info.param.name); });

// The separator is passed in by the caller. A trailing blank and a one-digit hour are accepted,
// and without a separator the digits are read in pairs.
TEST(SessionTimes, TimeTextsReadBack) {
    EXPECT_EQ(ParseTimeText(QStringLiteral("17:45:09"), QStringLiteral(":")), QTime(17, 45, 9));
    EXPECT_EQ(ParseTimeText(QStringLiteral("17.45.09 "), QStringLiteral(".")), QTime(17, 45, 9));
    EXPECT_EQ(ParseTimeText(QStringLiteral("174509"), QString()), QTime(17, 45, 9));
    EXPECT_EQ(ParseTimeText(QStringLiteral("0:00:30"), QStringLiteral(":")), QTime(0, 0, 30));
    // An hour out of range and a text that is no time both give an empty result, not a substitute
    // time such as midnight.
    EXPECT_FALSE(ParseTimeText(QStringLiteral("25:00:00"), QStringLiteral(":")));
    EXPECT_FALSE(ParseTimeText(QStringLiteral("noon"), QStringLiteral(":")));
}

}  // namespace
}  // namespace wendmark
