// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/session/TickTexts.h"
#include "core/session/WatchPlacement.h"
#include "support/QtPrinters.h"

namespace wendmark {
namespace {

// Checks the functions that turn seconds and running charges into the watch's texts, and those
// that place its windows on the screen. They are called directly with plain values, so no session,
// clock or window is involved. Tables of cases feed the parameterised tests for the time and
// charge texts, while separators, rates and placement have tests of their own. The expected
// strings include padding spaces, which are part of the result.
struct ClockCase {
    qint32 seconds;
    bool showSeconds;
    const char* elapsed;
    const char* stopwatch;
};

// The parameterised cases run under the name Spans/WatchTimeTexts, so the plain tests below can
// use the same suite name without a clash.
class WatchTimeTexts : public ::testing::TestWithParam<ClockCase> {};

TEST_P(WatchTimeTexts, ElapsedAndStopwatch) {
    const ClockCase& c = GetParam();
    const ClockTextStyle style{QStringLiteral(":"), c.showSeconds, QStringLiteral("h")};
    // Both texts come from one split, so they can differ only in form: the stopwatch pads the hour
    // to two digits and the elapsed time does not.
    const ElapsedParts parts = SplitElapsed(c.seconds);
    EXPECT_EQ(ElapsedText(parts, style), QLatin1String(c.elapsed));
    EXPECT_EQ(StopwatchText(parts, style), QLatin1String(c.stopwatch));
}

// 3907 seconds are 1 hour, 5 minutes and 7 seconds. Without seconds the rest is cut off, not
// rounded, so 59 seconds still read as 0:00.
INSTANTIATE_TEST_SUITE_P(
    Spans, WatchTimeTexts,
    ::testing::Values(ClockCase{3907, true, "1:05:07", "01:05:07"},
                      ClockCase{3907, false, "1:05 h", "01:05 h"},
                      ClockCase{0, true, "0:00:00", "00:00:00"},
                      ClockCase{59, false, "0:00 h", "00:00 h"},
                      ClockCase{36000, true, "10:00:00", "10:00:00"},
                      ClockCase{10 * 3600 + 59 * 60 + 59, true, "10:59:59", "10:59:59"},
                      // Four days on line still count every hour.
                      ClockCase{105 * 3600 + 60, true, "105:01:00", "105:01:00"},
                      // A clock set back shows no negative time.
                      ClockCase{-30, true, "0:00:00", "00:00:00"}));

TEST(WatchTimeTexts, FollowTheSystemSeparator) {
    const ClockTextStyle dotted{QStringLiteral("."), true, QStringLiteral("h")};
    EXPECT_EQ(ElapsedText(SplitElapsed(3907), dotted), QStringLiteral("1.05.07"));
    const ClockTextStyle none{QString(), true, QStringLiteral("h")};
    // An empty separator simply joins the parts, 1, 05 and 07. Minutes and seconds keep their two
    // digits.
    EXPECT_EQ(ElapsedText(SplitElapsed(3907), none), QStringLiteral("10507"));
}

TEST(WatchTimeTexts, StopwatchRestartText) {
    // The leading space takes the place of the hour's first digit, so the text is as long as
    // "00:00:00".
    EXPECT_EQ(StopwatchStartText({QStringLiteral(":"), true, QStringLiteral("h")}),
              QStringLiteral(" 0:00:00"));
    EXPECT_EQ(StopwatchStartText({QStringLiteral(":"), false, QStringLiteral("h")}),
              QStringLiteral(" 0:00 h"));
}

struct ChargeCase {
    const char* running;
    const char* shown;
};

class ChargeFieldText : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(ChargeFieldText, RoundsAndCompletes) {
    EXPECT_EQ(ChargeAmountText(QLatin1String(GetParam().running)), QLatin1String(GetParam().shown));
}

// Fractions are rounded to two places and filled up to them: .005 becomes 0.01 and 12.5 becomes
// 12.50, while a whole 12 gets no decimals. A text that begins with the point gets a 0 in front,
// the others a space.
INSTANTIATE_TEST_SUITE_P(RunningTexts, ChargeFieldText,
                         ::testing::Values(ChargeCase{"12.50", " 12.50"},
                                           ChargeCase{"12.5", " 12.50"}, ChargeCase{".50", "0.50"},
                                           ChargeCase{".05", "0.05"}, ChargeCase{"12", " 12"},
                                           ChargeCase{"0", " 0"}, ChargeCase{"", " 0"},
                                           ChargeCase{".005", "0.01"}, ChargeCase{"4.654", " 4.65"},
                                           ChargeCase{"327.99", " 327.99"},
                                           // No amount the program holds: shown as 0.
                                           ChargeCase{"1e308", " 0"}, ChargeCase{"nan", " 0"},
                                           ChargeCase{"-12345678901234567890", " 0"},
                                           ChargeCase{"9999999999999.99", " 9999999999999.99"}));

TEST(ChargeFieldText, NoRatesOnlyWhenBothAreZero) {
    SettingsRecord settings;
    settings.UnitPrice = QStringLiteral("0.00");
    settings.TimeRate = QStringLiteral("0.00");
    EXPECT_TRUE(NoRatesSet(settings));
    settings.TimeRate = QStringLiteral("1.20");
    EXPECT_FALSE(NoRatesSet(settings));
    // One price above zero is enough for rates to count as set, whichever of the two fields holds
    // it.
    settings.TimeRate = QStringLiteral("0");
    settings.UnitPrice = QStringLiteral("0.15");
    EXPECT_FALSE(NoRatesSet(settings));
    // A negative price is no price.
    settings.UnitPrice = QStringLiteral("-0.01");
    EXPECT_TRUE(NoRatesSet(settings));
}

TEST(WatchPlacement, KeepInsideScreenStopsAtEachEdge) {
    const QRect screen(0, 0, 800, 600);
    const QSize watch(217, 78);
    EXPECT_EQ(KeepInsideScreen({100, 100}, watch, screen), QPoint(100, 100));
    EXPECT_EQ(KeepInsideScreen({-40, -5}, watch, screen), QPoint(0, 0));
    // 700 + 217 and 590 + 78 run past 800 and 600, so the corner moves back to 583 and 522.
    EXPECT_EQ(KeepInsideScreen({700, 590}, watch, screen), QPoint(800 - 217, 600 - 78));
    // A second screen to the right keeps its own edges.
    EXPECT_EQ(KeepInsideScreen({700, 10}, watch, QRect(800, 0, 1024, 768)), QPoint(800, 10));
}

TEST(WatchPlacement, SideBySideCentresBothAndCoversOnlyWhereTheScreenIsTooNarrow) {
    const QRect screen(0, 0, 1000, 700);
    struct Case {
        const char* name;
        QRect window;
        QRect window2;
        QRect beside;
    };
    // In the first case 300 + 500 leave 200 of 1000 free, so the pair starts at 100. In the third,
    // 300 + 500 exceed the height of 700, so the window moves up to 200 and its neighbour, 600
    // high, to 100. In the last, 900 + 250 do not fit: the neighbour keeps its least width of 250
    // at the right edge and covers part of the window.
    const Case cases[] = {
        {"both fit", QRect(300, 50, 300, 400), QRect(100, 50, 300, 400), QRect(400, 50, 500, 600)},
        {"narrowed to the room", QRect(250, 50, 500, 400), QRect(0, 50, 500, 400),
         QRect(500, 50, 500, 600)},
        {"kept on the screen", QRect(300, 300, 300, 500), QRect(100, 200, 300, 500),
         QRect(400, 100, 500, 600)},
        {"too narrow for both", QRect(50, 0, 900, 700), QRect(0, 0, 900, 700),
         QRect(750, 0, 250, 600)},
    };
    for (const Case& c : cases) {
        const SideBySide placed = PlaceSideBySide(c.window, QSize(500, 600), screen, 250);
        EXPECT_EQ(placed.window, c.window2) << c.name;
        EXPECT_EQ(placed.beside, c.beside) << c.name;
        // Overlap is accepted only where the window and the least width of 250 cannot both fit.
        if (c.window.width() + 250 <= screen.width()) {
            EXPECT_FALSE(placed.window.intersects(placed.beside)) << c.name;
        }
    }
}

TEST(WatchPlacement, StoredTwipsSaturateInsteadOfWrapping) {
    // A pixel is 15 twips, so 583 gives 8745. 2500 would give 37500, beyond the signed 16-bit
    // range, and stops at 32767; wrapping would have turned it into a negative position.
    EXPECT_EQ(PixelsToTwips(583), 8745);
    EXPECT_EQ(PixelsToTwips(2500), 32767);
    EXPECT_EQ(PixelsToTwips(-3000), -32768);
    EXPECT_EQ(TwipsToPixels(3255), 217);
    EXPECT_EQ(TwipsToPixels(-1500), -100);
}

}  // namespace
}  // namespace wendmark
