// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Whole sessions whose length or price once went wrong: each pair of runs
// ends normally and leaves a block a user can read.
#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

struct PricedSession {
    const char* name;
    const char* start;  // faketime moments
    const char* end;
    const char* unitPrice;
    const char* secondsPerUnit;  // both bands
    const char* duration;        // the text after "Duration = "
    const char* total;           // the text after the total label
};

class ChargesE2e : public SessionProcessTest,
                   public ::testing::WithParamInterface<PricedSession> {};

TEST_P(ChargesE2e, EndRecordsTheSessionWithReadableCharges) {
    const PricedSession& c = GetParam();
    Configure([&c](SettingsRecord& settings) {
        settings.UnitPrice = QString::fromLatin1(c.unitPrice);
        settings.BandASecondsPerUnit = QString::fromLatin1(c.secondsPerUnit);
        settings.BandBSecondsPerUnit = QString::fromLatin1(c.secondsPerUnit);
    });
    int status = -1;
    ASSERT_TRUE(RunToEnd({QStringLiteral("/s")}, QString::fromLatin1(c.start), &status));
    EXPECT_EQ(status, 0);
    // A signal shows as -1.
    ASSERT_TRUE(RunToEnd({QStringLiteral("/e")}, QString::fromLatin1(c.end), &status));
    EXPECT_EQ(status, 0);

    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(block[0].startsWith(Message(13)));
    EXPECT_TRUE(block[1].startsWith(Message(12)));
    EXPECT_EQ(block[2], Message(27) + QStringLiteral(" = ") + QString::fromLatin1(c.duration));
    EXPECT_EQ(block[3], Message(134) + QString::fromLatin1(c.total) + QStringLiteral(" Dollars"));
    EXPECT_EQ(block[4], QString());
}

INSTANTIATE_TEST_SUITE_P(Sessions, ChargesE2e,
                         ::testing::Values(
                             // The settings that made the end die of SIGFPE: a negative price and
                             // units of almost no seconds, over a weekend. The price counts as 0.
                             PricedSession{"NegativePriceAndTinyUnits", "@2026-12-11 20:00:00",
                                           "@2026-12-14 08:00:00", "-0.01", "1e-300",
                                           " 2 days 12 hr", " 0"},
                             // Two hours of band B across the end of a leap year.
                             PricedSession{"AcrossTheEndOfALeapYear", "@2028-12-31 23:00:00",
                                           "@2029-01-01 01:00:00", "0.15", "180", " 2 hr", " 6.15"},
                             // The clock set back an hour: a session of 0 seconds costs one unit.
                             PricedSession{"EndBeforeTheStart", "@2026-12-15 18:30:00",
                                           "@2026-12-15 17:30:00", "0.15", "180", "", "0.15"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendmark::e2e
