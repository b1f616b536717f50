// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/platform/LocaleFormats.h"
#include "core/session/SessionReport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark {
namespace {

// Pins down the countdown bar and the text of the report on an ended session. The countdown half
// feeds rows of elapsed time and length to CountdownAt and compares the resulting view. The report
// half fixes one session in its fixture, lets each test vary only the charges and the data volume,
// and compares the report line by line. Labels looked up in the shipped catalogue follow its
// wording, while amounts, spacing and line order are spelled out here.
struct CountdownCase {
    qint64 elapsedMs;
    int seconds;
    int barWidth;
    int remaining;
    bool expired;
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, BarAndCaptionFollowTheRealTimeSinceShown) {
    const CountdownCase& c = GetParam();
    // The track is 4800 wide and whole elapsed seconds fill it in proportion: 29999 ms counts as
    // 29 s, so 4800 * 29 / 30 = 4640 with 1 s remaining, and 61 of 90 s gives 3253 with the
    // fraction dropped. After 1 of 30 s the share would be 160, yet the table expects 300, the
    // same width as at 0: the bar does not start narrower than that.
    const CountdownView view = CountdownAt(c.elapsedMs, c.seconds, 4800);
    EXPECT_EQ(view.barWidth, c.barWidth);
    EXPECT_EQ(view.remainingSeconds, c.remaining);
    EXPECT_EQ(view.expired, c.expired);
}

// The row of length 0 has no share to compute, as the length is the divisor; it must come out full
// and expired at once.
INSTANTIATE_TEST_SUITE_P(
    Table, CountdownTest,
    ::testing::Values(CountdownCase{0, 30, 300, 30, false},       // starting width
                      CountdownCase{1999, 30, 300, 29, false},    // whole seconds only
                      CountdownCase{15000, 30, 2400, 15, false},  // half-way, half the track
                      CountdownCase{29999, 30, 4640, 1, false},
                      CountdownCase{30000, 30, 4800, 0, true},  // full track, "0"
                      // Above a minute the countdown still runs out.
                      CountdownCase{61000, 90, 3253, 29, false},
                      CountdownCase{90000, 90, 4800, 0, true},
                      // A countdown of 0 runs out at its first step.
                      CountdownCase{0, 0, 4800, 0, true}));

class EndReportTest : public ::testing::Test {
  protected:
    // The C locale keeps expected texts such as 18:30:00 the same on every machine.
    // ComputeDuration comes last because it works from the start and end fields filled before it;
    // 17:30 to 18:30 gives the 3600 s the tests expect.
    EndReportTest() : formats(QLocale::c()) {
        messages = ShippedCatalogue();
        FillStartFields(times, QDateTime(QDate(2026, 12, 15), QTime(17, 30, 0)), formats);
        FillEndFields(times, QDateTime(QDate(2026, 12, 15), QTime(18, 30, 0)), formats);
        ComputeDuration(times);
    }
    // Entries 0 to 2 of the result are the log-in, log-off and duration lines; charges, data and
    // total follow from 3. Without a volume the report has no data line.
    QStringList Lines(double band, const QString& hourly,
                      const std::optional<DataVolume>& volume = std::nullopt,
                      const std::optional<double>& data = std::nullopt) const {
        return EndReport(messages, times, formats, band, hourly, QStringLiteral("Dollars"), volume,
                         data)
            .split(QLatin1Char('\n'));
    }

    LocaleFormats formats;
    MessageCatalogue messages;
    SessionTimes times;
};

TEST_F(EndReportTest, ChargeLinesOnlyWhenBothChargesAreNonZero) {
    const QStringList both = Lines(4.65, QStringLiteral("1.01"));
    // Stops the test here on a wrong count, since the indexing below would otherwise run past the
    // end of the list.
    ASSERT_EQ(both.size(), 6);
    EXPECT_EQ(both[0], messages[13] + times.startTimeText + messages[26] + times.startDateText);
    EXPECT_TRUE(both[1].startsWith(messages[12] + QStringLiteral("18:30:00") + messages[26]));
    EXPECT_EQ(both[2], messages[30] + FormatDuration(messages, 3600));
    // The band amount stands after two spaces and the hourly amount after one; both are part of
    // the expected text.
    EXPECT_EQ(both[3], messages[28] + QStringLiteral(" =  4.65 Dollars"));
    EXPECT_EQ(both[4], messages[29] + QStringLiteral(" = 1.01 Dollars"));
    EXPECT_EQ(both[5], messages[134] + QStringLiteral(" 5.66 Dollars"));

    // A single charge equals the total, so it gets no line of its own and the report shrinks from
    // 6 lines to 4.
    const QStringList bandOnly = Lines(4.65, QStringLiteral("0"));
    ASSERT_EQ(bandOnly.size(), 4);
    EXPECT_EQ(bandOnly[3], messages[134] + QStringLiteral(" 4.65 Dollars"));
}

// A data charge is one more part of the total: beside it every charge has
// its line, so that the total can be told apart; without one the lines are
// as they always were.
TEST_F(EndReportTest, DataChargeListsEveryPartOfTheTotal) {
    const DataVolume volume{12957003, 1133210};
    const QString dataLine =
        QStringLiteral("Data = 12957003 bytes received, 1133210 sent (12.4 MB, 1.1 MB)");
    const QString dataCharge = messages[kMsgDataChargeLabel] + QStringLiteral(" =  3.36 Dollars");
    struct Case {
        double band;
        const char* hourly;
        QStringList charges;
    };
    // The totals add the 3.36 data charge to whatever else is non-zero: 4.65 + 3.36 = 8.01, 1.01 +
    // 3.36 = 4.37, and all three make 9.02. A charge of 0 still has no line.
    const Case cases[] = {
        {4.65,
         "0",
         {messages[28] + QStringLiteral(" =  4.65 Dollars"), dataLine, dataCharge,
          messages[134] + QStringLiteral(" 8.01 Dollars")}},
        {0.0,
         "1.01",
         {messages[29] + QStringLiteral(" = 1.01 Dollars"), dataLine, dataCharge,
          messages[134] + QStringLiteral(" 4.37 Dollars")}},
        {4.65,
         "1.01",
         {messages[28] + QStringLiteral(" =  4.65 Dollars"),
          messages[29] + QStringLiteral(" = 1.01 Dollars"), dataLine, dataCharge,
          messages[134] + QStringLiteral(" 9.02 Dollars")}},
        {0.0, "0", {dataLine, dataCharge, messages[134] + QStringLiteral(" 3.36 Dollars")}},
    };
    for (const Case& c : cases) {
        const QStringList lines = Lines(c.band, QString::fromLatin1(c.hourly), volume, 3.36);
        EXPECT_EQ(lines.mid(3), c.charges) << lines.join(QLatin1Char('|')).toStdString();
    }
    // Priced at 0 (no data charge) the block is the data line and the total.
    EXPECT_EQ(Lines(4.65, QStringLiteral("0"), volume).mid(3),
              (QStringList{dataLine, messages[134] + QStringLiteral(" 4.65 Dollars")}));
}

}  // namespace
}  // namespace wendmark
