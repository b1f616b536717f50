#include <gtest/gtest.h>

#include "common/SessionTimes.h"
#include "log/TestProgram.h"
#include "platform/LocaleFormats.h"

namespace wendmark {
namespace {

QDateTime At(const char* isoMoment) {
    return QDateTime::fromString(QString::fromLatin1(isoMoment), Qt::ISODate);
}

SessionTimes Session(const char* start, const char* end) {
    const LocaleFormats formats(QLocale::c());
    SessionTimes times;
    FillStartFields(times, At(start), formats);
    FillEndFields(times, At(end), formats);
    ComputeDuration(times);
    return times;
}

TEST(SessionTimes, FieldsFromAMoment) {
    const SessionTimes times = Session("2026-12-13T07:05:09", "2026-12-19T17:45:00");
    EXPECT_EQ(times.startTimeText, QStringLiteral("07:05:09"));
    EXPECT_EQ(times.startHour, QStringLiteral("07"));
    EXPECT_EQ(times.startMinute, QStringLiteral("5"));
    EXPECT_EQ(times.startSecond, QStringLiteral("09"));
    EXPECT_EQ(times.startDayOfYear, QStringLiteral("347"));
    EXPECT_EQ(times.startWeekday, 1);  // Sunday
    EXPECT_EQ(times.startSecondsOfYear, 347 * 86400 + 7 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(times.endWeekday, 7);  // Saturday
    EXPECT_EQ(times.endTimeText, QStringLiteral("17:45:00"));
}

TEST(SessionTimes, DurationCountsEveryYearAs365Days) {
    EXPECT_EQ(Session("2026-12-15T23:59:30", "2026-12-16T00:00:30").durationSeconds, 60);
    EXPECT_EQ(Session("2026-12-31T23:59:00", "2027-01-01T00:01:00").durationSeconds, 120);
    EXPECT_EQ(Session("2024-12-31T23:59:00", "2025-01-01T00:01:00").durationSeconds, 120 - 86400);
    // A clock set back a year: the duration is left as it was.
    EXPECT_EQ(Session("2027-01-01T10:00:00", "2026-12-31T10:00:00").durationSeconds, 0);
}

TEST(SessionTimes, TimeTextsReadBack) {
    EXPECT_EQ(ParseTimeText(QStringLiteral("17:45:09"), QStringLiteral(":")), QTime(17, 45, 9));
    EXPECT_EQ(ParseTimeText(QStringLiteral("17.45.09 "), QStringLiteral(".")), QTime(17, 45, 9));
    EXPECT_EQ(ParseTimeText(QStringLiteral("174509"), QString()), QTime(17, 45, 9));
    EXPECT_EQ(ParseTimeText(QStringLiteral("0:00:30"), QStringLiteral(":")), QTime(0, 0, 30));
    EXPECT_FALSE(ParseTimeText(QStringLiteral("25:00:00"), QStringLiteral(":")));
    EXPECT_FALSE(ParseTimeText(QStringLiteral("noon"), QStringLiteral(":")));
}

}  // namespace
}  // namespace wendmark
