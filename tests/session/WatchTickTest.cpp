// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QLabel>

#include "session/WatchTestFixture.h"

#include "core/charges/ChargeEngine.h"

namespace wendmark {
namespace {

using testing::WatchSession;

// Checks what the watch writes as time passes: the elapsed time, the running charge, the coin
// sounds and the stopwatch. Tests set the rates and the seconds option first, call Start, and then
// either jump to one moment with TickAt or go second by second with RunUntil where each new unit
// matters. Expected texts are compared exactly, leading blanks included. The mini watch is read
// along with the main labels where both carry the same figures.
struct ElapsedCase {
    bool showSeconds;
    qint64 seconds;
    const char* shown;
};

// WatchSession is already a gtest fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class WatchElapsed : public WatchSession, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(WatchElapsed, ShowsTimeOnLine) {
    program.settings.WatchSeconds = GetParam().showSeconds ? 1 : 0;
    Start("2026-12-15T17:30:00");
    // A single tick after a long gap: the text has to come from the clock, not from a count of
    // ticks.
    TickAt(GetParam().seconds);
    EXPECT_EQ(WatchText("Label1"), QLatin1String(GetParam().shown));
    // The line break is part of the expected start, so a longer first line in the mini watch would
    // fail.
    EXPECT_TRUE(mini().Text().startsWith(QLatin1String(GetParam().shown) + QLatin1Char('\n')));
}

// 3907 seconds are 3600 + 5 * 60 + 7, hence 1:05:07. Without seconds the rest is cut, not rounded:
// 11 hours and 119 seconds show 11:01, although only one second is missing to 11:02.
INSTANTIATE_TEST_SUITE_P(Spans, WatchElapsed,
                         ::testing::Values(ElapsedCase{true, 3907, "1:05:07"},
                                           ElapsedCase{false, 3907, "1:05 h"},
                                           ElapsedCase{true, 10 * 3600, "10:00:00"},
                                           ElapsedCase{false, 11 * 3600 + 119, "11:01 h"}));

TEST_F(WatchSession, ElapsedWithoutSecondsRewrittenOnlyAsTheMinuteChanges) {
    program.settings.WatchSeconds = 0;
    Start("2026-12-15T17:30:00");
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("0:00 h"));
    TickAt(30);
    // A foreign text in the label reveals a rewrite: it must survive second 59 and give way at
    // second 60, when the minute changes.
    OnWatch("Label1")->setText(QStringLiteral("marker"));
    TickAt(59);
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("marker"));
    TickAt(60);
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("0:01 h"));
}

TEST_F(WatchSession, ElapsedFollowsTheSessionAcrossNewYear) {
    Start("2026-12-31T23:59:00");
    TickAt(30);
    DoubleClick(OnWatch("ExpandPicture"));  // the stopwatch starts at 23:59:30
    // 125 seconds after 23:59:00 is 00:01:05 in the new year. The session shows 2:05, and the
    // stopwatch, begun 30 seconds later, shows 95 seconds as 1:35.
    TickAt(125);
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("0:02:05"));
    EXPECT_EQ(WatchText("Label7"), QStringLiteral("00:01:35"));
}

struct ChargeCase {
    const char* running;
    const char* field;
    const char* mini;
};

// Each case feeds one running amount and names the text expected in the field and in the mini
// watch.
class WatchCharge : public WatchSession, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(WatchCharge, FieldCarriesTheCurrencyAndMiniWatchTheAmount) {
    // With a price set, the field shows an amount; with both rates at zero it would show a message
    // instead.
    program.settings.UnitPrice = QStringLiteral("0.15");
    Start("2026-12-15T17:30:00");
    // Called directly, with no tick, so the amount is exactly the case's text and the elapsed time
    // stays at 0:00:00.
    ShowRunningCharge(app, QLatin1String(GetParam().running));
    EXPECT_EQ(WatchText("Label2"), QLatin1String(GetParam().field));
    EXPECT_EQ(mini().Text(), QStringLiteral("0:00:00\n") + QLatin1String(GetParam().mini));
}

// An amount that begins with the decimal point gets a zero in front, so .50 becomes 0.50; the
// others get a blank. Whole amounts such as 12 gain no decimals.
INSTANTIATE_TEST_SUITE_P(RunningTexts, WatchCharge,
                         ::testing::Values(ChargeCase{"12.50", " 12.50 Dollars", " 12.50"},
                                           ChargeCase{".50", "0.50 Dollars", "0.50"},
                                           ChargeCase{".05", "0.05 Dollars", "0.05"},
                                           ChargeCase{"12", " 12 Dollars", " 12"},
                                           ChargeCase{"0", " 0 Dollars", " 0"}));

// The field is right-aligned and bold: an amount of several digits once
// lost its first digits ("4.16 Dollars" for 14.16).
TEST_F(WatchSession, ChargeFieldShowsTheWholeAmountAndCurrencyAtAnySize) {
    program.settings.UnitPrice = QStringLiteral("0.15");
    program.settings.CurrencyName = QStringLiteral("Schweizer Franken");
    Start("2026-12-15T17:30:00");
    auto* field = watch().findChild<QLabel*>(QStringLiteral("Label2"));
    auto* elapsed = watch().findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_TRUE(field && elapsed);
    // Taken before the first amount, because the field may grow only to the left.
    const int rightEdge = field->geometry().right();
    for (const char* running : {"9.99", "14.16", "131.66", "99999.99"}) {
        SCOPED_TRACE(running);
        ShowRunningCharge(app, QLatin1String(running));
        const QString shown = field->text();
        // simplified() turns line breaks and runs of blanks into single blanks, so the check holds
        // whether or not the text was wrapped.
        EXPECT_TRUE(shown.simplified().endsWith(QLatin1String(running) +
                                                QStringLiteral(" Schweizer Franken")));
        const QStringList lines = shown.split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            // Each line is measured by itself in the label's own font, since a wrapped text is as
            // wide as its longest line.
            EXPECT_LE(field->fontMetrics().horizontalAdvance(line), field->contentsRect().width());
        }
        // Wrapping must not trade lost width for lost height: all lines together have to fit into
        // the label.
        EXPECT_LE(int(lines.size()) * field->fontMetrics().lineSpacing(), field->height());
        EXPECT_EQ(field->geometry().right(), rightEdge);
        // The left edge may move towards the elapsed time, but not over its text.
        EXPECT_GE(field->geometry().left(),
                  elapsed->x() + elapsed->fontMetrics().horizontalAdvance(elapsed->text()));
    }
}

TEST_F(WatchSession, ChargeStartsAtZeroOrSaysThatNoRatesAreSet) {
    program.settings.UnitPrice = QStringLiteral("0.15");
    Start("2026-12-15T17:30:00");
    // Read before any tick: the first unit is not charged by the start itself.
    EXPECT_EQ(WatchText("Label2"), QStringLiteral("0.00 Dollars"));
}

TEST_F(WatchSession, ChargeWithoutRatesNoChargeAndNoCoin) {
    Start("2026-12-15T17:30:00");
    // The fixture leaves both rates at 0.00, so the field shows this message, and 200 ticks must
    // not replace it with an amount.
    EXPECT_EQ(WatchText("Label2"), program.messages[235]);
    RunUntil(200);
    EXPECT_EQ(WatchText("Label2"), program.messages[235]);
    EXPECT_TRUE(sounds.played.isEmpty());
}

class WatchMeter : public WatchSession {
  protected:
    // 0.15 a unit of 90 seconds all day.
    void SetUnitPrice(const char* price) {
        SettingsRecord& s = program.settings;
        s.UnitPrice = QLatin1String(price);
        s.BandAStart = QStringLiteral("8:00");
        s.BandBStart = QStringLiteral("18:00");
        // Both bands have the same unit length, so the time of day does not change when units
        // begin.
        s.BandASecondsPerUnit = QStringLiteral("90");
        s.BandBSecondsPerUnit = QStringLiteral("90");
        // Must come last, as it works from the text fields filled above.
        DeriveRateValues(s, program.timeSeparator);
    }
};

TEST_F(WatchMeter, OneCoinForEachNewUnit) {
    SetUnitPrice("0.15");
    Start("2026-12-15T10:00:00");
    // RunUntil would begin at second 1; this tick at second 0 is the one that begins the first
    // unit and plays its coin.
    TickAt(0);
    EXPECT_EQ(sounds.Count(CoinSound()), 1);
    EXPECT_EQ(WatchText("Label2"), QStringLiteral("0.15 Dollars"));
    RunUntil(300);  // units begin at 0, 90, 180 and 270 seconds
    EXPECT_EQ(sounds.Count(CoinSound()), 4);
    // Four units begun at 0.15 each make 0.60.
    EXPECT_EQ(WatchText("Label2"), QStringLiteral("0.60 Dollars"));
    // Counts every sound, so nothing besides the four coins was played.
    EXPECT_EQ(sounds.played.size(), 4);
}

TEST_F(WatchMeter, TimeAndChargeRunOnAcrossTheEndOfALeapYear) {
    SetUnitPrice("0.15");
    Start("2028-12-31T23:59:00");
    TickAt(0);
    // The second unit begins at 00:00:30 on 1 January, after day 366 of the year. Two units make
    // 0.30, and a wrong length of the year would show in the elapsed time as well.
    RunUntil(125);  // units at 0 and 90 seconds, the second after midnight
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("0:02:05"));
    EXPECT_EQ(WatchText("Label2"), QStringLiteral("0.30 Dollars"));
    EXPECT_EQ(sounds.Count(CoinSound()), 2);
}

TEST_F(WatchMeter, NoCoinWithoutAUnitPrice) {
    SetUnitPrice("0.00");
    program.settings.TimeRate = QStringLiteral("1.20");
    Start("2026-12-15T10:00:00");
    RunUntil(300);
    // The charge rises through the time rate alone; the coin belongs to units with a price, not to
    // a growing amount.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(WatchText("Label2"), QStringLiteral("0.11 Dollars"));
}

TEST_F(WatchMeter, HiddenWatchNeitherCountsNorRings) {
    SetUnitPrice("0.15");
    Start("2026-12-15T10:00:00");
    SetWatchShown(app, false);
    // Units would begin at 90 and 180 seconds, yet no coin is played while the watch is hidden.
    RunUntil(200);
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_FALSE(watch().isVisible());
    SetWatchShown(app, true);
    TickAt(201);
    // 201 seconds are 3:21: the time spent hidden is included.
    EXPECT_EQ(WatchText("Label1"), QStringLiteral("0:03:21"));
}

QColor Ink(QLabel* label) {
    // WindowText is the role in which a label normally draws its text, so this gives the colour
    // the user sees.
    return label->palette().color(QPalette::WindowText);
}

TEST_F(WatchSession, StopwatchRunsGreenAndStopsRed) {
    Start("2026-12-15T17:30:00");
    TickAt(40);
    EXPECT_FALSE(watch().IsFullHeight());
    DoubleClick(OnWatch("ExpandPicture"));
    EXPECT_TRUE(watch().IsFullHeight());
    // Freshly started, the text has a blank and one hour digit; after a tick the hours have two
    // digits.
    EXPECT_EQ(WatchText("Label7"), QStringLiteral(" 0:00:00"));
    EXPECT_EQ(Ink(OnWatch("Label7")), QColor(0, 128, 0));
    EXPECT_TRUE(ShownOnWatch("StopPicture"));
    EXPECT_FALSE(ShownOnWatch("StartPicture"));

    TickAt(240);
    // Started at second 40 and read at second 240, so 200 seconds, or 3:20.
    EXPECT_EQ(WatchText("Label7"), QStringLiteral("00:03:20"));
    QTest::mouseClick(OnWatch("StopPicture"), Qt::LeftButton);
    EXPECT_EQ(Ink(OnWatch("Label7")), QColor(255, 0, 0));
    EXPECT_TRUE(ShownOnWatch("StartPicture"));
    // A later tick must leave a stopped stopwatch at its last value.
    TickAt(300);
    EXPECT_EQ(WatchText("Label7"), QStringLiteral("00:03:20"));

    // Started again, it counts from 0.
    QTest::mouseClick(OnWatch("StartPicture"), Qt::LeftButton);
    // The restart happened with the clock at second 300, so ten seconds have passed.
    TickAt(310);
    EXPECT_EQ(WatchText("Label7"), QStringLiteral("00:00:10"));

    // Back to compact height stops it.
    DoubleClick(OnWatch("ExpandPicture"));
    EXPECT_FALSE(watch().IsFullHeight());
    // Asks the session state, since the compact watch no longer shows the stopwatch.
    EXPECT_FALSE(app.session().Tick().stopwatchRunning);
}

TEST_F(WatchSession, StopwatchWithoutSecondsEndsInTheHoursWord) {
    program.settings.WatchSeconds = 0;
    Start("2026-12-15T17:30:00");
    // Started directly, without expanding the watch by a double click.
    StartStopwatch(app);
    EXPECT_EQ(WatchText("Label7"), QStringLiteral(" 0:00 h"));
    TickAt(3 * 3600 + 125);
    // 125 seconds past the third hour are two minutes and five seconds; the five seconds are
    // dropped.
    EXPECT_EQ(WatchText("Label7"), QStringLiteral("03:02 h"));
}

}  // namespace
}  // namespace wendmark
