// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/charges/ChargeEngine.h"
#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "log/TestProgram.h"
#include "support/ScopedTimeZone.h"

namespace wendmark {
namespace {

using testing::TestProgram;

// The cost test on the test program's records, as the panel gives them.
CostTestContext CostTest(const TestProgram& test) {
    // Built anew on each call, so a test that changes settings or messages between two runs gets
    // them into the next run by calling this again.
    return {test.program.settings, test.program.messages, test.formats, test.program.timeSeparator};
}

// The texts carry no offset, so Qt reads them as local time: the same text can name another
// instant in another time zone, which the Berlin tests rely on.
QDateTime At(const char* isoMoment) {
    return QDateTime::fromString(QString::fromLatin1(isoMoment), Qt::ISODate);
}

// 0.15 a unit; band A 08:00 to 18:00 at 90 s a unit (6.00 an hour), band B
// at 180 s a unit (3.00 an hour).
SettingsRecord TariffSettings(const QString& bandAStart = QStringLiteral("8:00"),
                              bool weekendsAtBandB = false) {
    // Seconds a unit become an hourly rate as price * 3600 / seconds: 0.15 * 3600 / 90 = 6.00 in
    // band A and 0.15 * 3600 / 180 = 3.00 in band B. DeriveRateValues has to come last, as it
    // works the boundaries and hourly rates out of the texts set before it. A test that changes a
    // boundary afterwards must call it again.
    SettingsRecord settings;
    settings.UnitPrice = QStringLiteral("0.15");
    settings.BandAStart = bandAStart;
    settings.BandBStart = QStringLiteral("18:00");
    settings.BandASecondsPerUnit = QStringLiteral("90");
    settings.BandBSecondsPerUnit = QStringLiteral("180");
    settings.TimeRate = QStringLiteral("0.00");
    settings.WeekendsAtBandB = weekendsAtBandB;
    DeriveRateValues(settings, QStringLiteral(":"));
    return settings;
}

// Makes the session record the charge functions take. Both ends are filled in before
// ComputeDuration, which has nothing but the record to work from. The C locale is fixed here so
// that the fields don't depend on the locale of the machine running the test.
SessionTimes Session(const QDateTime& start, const QDateTime& end) {
    const LocaleFormats formats(QLocale::c());
    SessionTimes times;
    FillStartFields(times, start, formats);
    FillEndFields(times, end, formats);
    ComputeDuration(times);
    return times;
}

// One priced session. The name becomes part of the test's name, so it must be unique in the suite
// and hold only letters, digits or underscores, as GoogleTest requires.
struct BandCase {
    const char* name;
    const char* start;
    const char* end;
    // When set, Saturday and Sunday cost the band-B rate all day. From Friday 20:00 to Monday
    // 08:00 are 60 hours: without the rule 20 of them are band A, 120.00 + 120.00, and with it all
    // 60 are band B, 180.00. One unit comes on top of either sum.
    bool weekendsAtBandB;
    // Given as typed in the settings, so that a row can also leave out the separator: "8" must
    // price like "8:00".
    const char* bandAStart;
    // The leading blank belongs to the text: amounts of 1 and more have it, those between 0 and 1
    // start with their zero instead, so " 4.65" but "0.15".
    const char* amount;  // as the log writes it
};

class BandChargeTest : public ::testing::TestWithParam<BandCase> {};

// The rows expect the time in each band at its hourly rate, plus one unit. From 17:30 to 18:30 on
// a Tuesday that is half an hour at 6.00 and half at 3.00, 4.50 in all, and 0.15 more makes 4.65.
// A session of 0 seconds costs just the one unit, 0.15.
TEST_P(BandChargeTest, PricesEveryStartedUnit) {
    const BandCase& c = GetParam();
    const SettingsRecord settings =
        TariffSettings(QString::fromLatin1(c.bandAStart), c.weekendsAtBandB);
    const double amount = ComputeBandCharge(settings, Session(At(c.start), At(c.end)));
    // Compared as text, which checks the wording of the log and keeps binary rounding noise in the
    // double from failing a right amount.
    EXPECT_EQ(FormatAmount(amount), QString::fromLatin1(c.amount));
}

// 2026-12-15 is a Tuesday, 2026-12-19 a Saturday, 2026-12-11 a Friday.
INSTANTIATE_TEST_SUITE_P(
    Tariff, BandChargeTest,
    ::testing::Values(BandCase{"HalfHourEachBand", "2026-12-15T17:30:00", "2026-12-15T18:30:00",
                               false, "8:00", " 4.65"},
                      BandCase{"SaturdayAtBandB", "2026-12-19T17:30:00", "2026-12-19T18:30:00",
                               true, "8:00", " 3.15"},
                      BandCase{"SaturdayWithoutWeekendRule", "2026-12-19T17:30:00",
                               "2026-12-19T18:30:00", false, "8:00", " 4.65"},
                      BandCase{"ZeroSecondsCostOneUnit", "2026-12-15T10:00:00",
                               "2026-12-15T10:00:00", false, "8:00", "0.15"},
                      BandCase{"CoversAllOfBandA", "2026-12-15T07:00:00", "2026-12-15T19:00:00",
                               false, "8:00", " 66.15"},
                      BandCase{"AcrossMidnight", "2026-12-14T23:30:00", "2026-12-15T00:30:00",
                               false, "8:00", " 3.15"},
                      BandCase{"BoundaryWithoutSeparator", "2026-12-15T17:30:00",
                               "2026-12-15T18:30:00", false, "8", " 4.65"},
                      BandCase{"EndsInBandA", "2026-12-15T07:30:00", "2026-12-15T08:30:00", false,
                               "8:00", " 4.65"},
                      // Friday 20:00 to Monday 08:00: Saturday and Sunday lie between.
                      BandCase{"OneWeekendRuleOff", "2026-12-11T20:00:00", "2026-12-14T08:00:00",
                               false, "8:00", " 240.15"},
                      BandCase{"OneWeekendRuleOn", "2026-12-11T20:00:00", "2026-12-14T08:00:00",
                               true, "8:00", " 180.15"},
                      // Friday to the Monday ten days later: two weekends among nine days.
                      BandCase{"TwoWeekendsRuleOff", "2026-12-11T20:00:00", "2026-12-21T08:00:00",
                               false, "8:00", " 954.15"},
                      BandCase{"TwoWeekendsRuleOn", "2026-12-11T20:00:00", "2026-12-21T08:00:00",
                               true, "8:00", " 834.15"},
                      // Saturday 10:00 to Monday 10:00: the start day and Sunday are band B.
                      BandCase{"FromSaturdayRuleOn", "2026-12-12T10:00:00", "2026-12-14T10:00:00",
                               true, "8:00", " 150.15"},
                      BandCase{"FromSaturdayRuleOff", "2026-12-12T10:00:00", "2026-12-14T10:00:00",
                               false, "8:00", " 204.15"},
                      // Two hours of band B: 6.00, one more unit as a multi-day amount.
                      BandCase{"AcrossTheEndOfALeapYear", "2028-12-31T23:00:00",
                               "2029-01-01T01:00:00", false, "8:00", " 6.15"},
                      BandCase{"AcrossNewYear", "2026-12-31T23:00:00", "2027-01-01T01:00:00", false,
                               "8:00", " 6.15"},
                      // The same day of the year a year later is no same-day session.
                      BandCase{"AYearLater", "2026-12-15T10:00:00", "2027-12-15T10:00:00", false,
                               "8:00", " 37230.15"},
                      // An end before the start counts as a session of 0 seconds.
                      BandCase{"EndAnHourBeforeTheStart", "2026-12-15T18:30:00",
                               "2026-12-15T17:30:00", false, "8:00", "0.15"},
                      BandCase{"EndInTheYearBefore", "2027-01-15T10:00:00", "2026-12-15T10:00:00",
                               false, "8:00", "0.15"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BandCharge, FreeWithoutUnitPriceAndAllBandBWithoutBandA) {
    SettingsRecord settings = TariffSettings();
    // DeriveRateValues is not called again here: a unit price of 0 must make the session free even
    // while the hourly rates derived from 0.15 are still in the record.
    settings.UnitPrice = QStringLiteral("0");
    const SessionTimes session = Session(At("2026-12-15T17:30:00"), At("2026-12-15T18:30:00"));
    EXPECT_EQ(ComputeBandCharge(settings, session), 0.0);

    // Both bands starting at 0:00 leave band A no time at all, so the hour costs 3.00 and one
    // unit, not the 4.65 of the usual boundaries.
    settings = TariffSettings(QStringLiteral("0:00"));
    settings.BandBStart = QStringLiteral("0:00");
    // Needed because TariffSettings derived the boundaries while band B still started at 18:00.
    DeriveRateValues(settings, QStringLiteral(":"));
    EXPECT_EQ(FormatAmount(ComputeBandCharge(settings, session)), QStringLiteral(" 3.15"));
}

// Ten minutes are 600 units of 1 second at 1.00 each, and one unit more makes 601. No band start
// is set, and the session is priced at the band-B rate, the only one given. The text of a whole
// amount has no decimals.
TEST(BandCharge, SameDayAmountsAbove327AreRoundedWhole) {
    SettingsRecord settings;
    settings.UnitPrice = QStringLiteral("1");
    settings.BandBSecondsPerUnit = QStringLiteral("1");  // 3600.00 an hour
    DeriveRateValues(settings, QStringLiteral(":"));
    const SessionTimes session = Session(At("2026-12-15T00:10:00"), At("2026-12-15T00:20:00"));
    EXPECT_EQ(FormatAmount(ComputeBandCharge(settings, session)), QStringLiteral(" 601"));
}

// In hundredths the amount is 2592010000, more than the 2147483647 a signed 32-bit integer holds,
// so the sum must be carried in something wider.
TEST(BandCharge, MultiDayAmountsBeyond32BitHundredthsStayWhole) {
    SettingsRecord settings;
    settings.UnitPrice = QStringLiteral("100");
    settings.BandASecondsPerUnit = QStringLiteral("1");
    settings.BandBSecondsPerUnit = QStringLiteral("1");  // 360000.00 an hour
    DeriveRateValues(settings, QStringLiteral(":"));
    const SessionTimes session = Session(At("2026-12-11T20:00:00"), At("2026-12-14T20:00:00"));
    // 72 hours: 25920000.00, which a multi-day amount pays with one unit more.
    EXPECT_EQ(FormatAmount(ComputeBandCharge(settings, session)), QStringLiteral(" 25920100"));
}

// Daylight saving in Berlin: the hour that a change adds or takes away in the
// night is band-B time that was or was not spent.
class BerlinCharge : public ::testing::Test {
  private:
    // As a fixture member it is built before the test body runs and destroyed after it, so the
    // zone is in force when At() reads its local times.
    testing::ScopedTimeZone berlin_{"Europe/Berlin"};
};

// The charge must follow elapsed time and not the difference of the clock readings. Both changes
// fall on a Sunday, but the weekend rule is off in these settings, so the hour after 08:00 is
// still band A at 6.00.
TEST_F(BerlinCharge, PricesTheTimeThatReallyPassed) {
    const SettingsRecord settings = TariffSettings();
    // The settings are captured by reference, so they have to outlive the lambda, as they do here.
    const auto amount = [&settings](const char* start, const char* end) {
        return FormatAmount(ComputeBandCharge(settings, Session(At(start), At(end))));
    };
    // 01:30 to 03:30 is one hour in spring, three in autumn, at 3.00 an hour.
    EXPECT_EQ(amount("2026-03-29T01:30:00", "2026-03-29T03:30:00"), QStringLiteral(" 3.15"));
    // The clock shows 02:00 to 03:00 twice, so three hours pass: 9.00 and one unit.
    EXPECT_EQ(amount("2026-10-25T01:30:00", "2026-10-25T03:30:00"), QStringLiteral(" 9.15"));
    // From the night into band A: 5.5 hours of band B and one of band A.
    EXPECT_EQ(amount("2026-03-29T01:30:00", "2026-03-29T09:00:00"), QStringLiteral(" 22.65"));
    // Over the autumn night: 11 hours of band B and one of band A, 39.00 and a
    // unit more as a multi-day amount.
    EXPECT_EQ(amount("2026-10-24T22:00:00", "2026-10-25T09:00:00"), QStringLiteral(" 39.15"));
}

// Rounding to 15 digits drops binary noise: 0.1 + 0.2 is 0.30000000000000004 as a double and is
// written 0.30. A fraction gets at least two decimals but keeps a third it really has, as in
// 0.125. Amounts too small or too large to be written come out as " 0".
TEST(AmountText, FifteenSignificantDigitsAtMost) {
    const std::pair<double, const char*> cases[] = {
        {360453.5000000001, " 360453.50"},
        {0.1 + 0.2, "0.30"},
        {21 * 0.15, " 3.15"},
        {9999999999999.99, " 9999999999999.99"},
        {0.125, "0.125"},
        {1e-300, " 0"},
        // Beyond what the program holds: written as a value that is no number.
        {1e308, " 0"},
        {-1e16, " 0"},
    };
    for (const auto& [amount, text] : cases) {
        // The amount is added to the failure message, since the loop would not tell otherwise
        // which row failed.
        EXPECT_EQ(FormatAmount(amount), QString::fromLatin1(text)) << amount;
    }
}

// At 1.00 an hour, 3600 seconds are exactly 100 hundredths, and the next one counts as started,
// which gives 1.01. A single second is a small part of a hundredth and costs 0.01. A rate of 0
// costs nothing, with no started hundredth added.
TEST(HourlyCharge, PaysEveryStartedHundredth) {
    SettingsRecord settings;
    settings.TimeRate = QStringLiteral("1.00");
    EXPECT_EQ(ComputeHourlyCharge(settings, 3600), QStringLiteral(" 1.01"));
    EXPECT_EQ(ComputeHourlyCharge(settings, 1), QStringLiteral("0.01"));
    settings.TimeRate = QStringLiteral("0.00");
    EXPECT_EQ(ComputeHourlyCharge(settings, 3600), QStringLiteral(" 0"));
}

// The two functions are inverse to each other up to rounding: rate = price * 3600 / seconds and
// seconds = price * 3600 / rate. The rate is rounded to hundredths, so 0.10 * 3600 / 7 = 51.428...
// gives 51.43.
TEST(RateConversion, BetweenSecondsPerUnitAndHourlyRate) {
    EXPECT_DOUBLE_EQ(ComputeHourlyRate(QStringLiteral("0.15"), QStringLiteral("90")), 6.0);
    EXPECT_DOUBLE_EQ(ComputeHourlyRate(QStringLiteral("0.10"), QStringLiteral("7")), 51.43);
    // Zero seconds, or a text that is no number, must give a rate of 0 instead of a division by
    // zero.
    EXPECT_EQ(ComputeHourlyRate(QStringLiteral("0.15"), QStringLiteral("0")), 0.0);
    EXPECT_EQ(ComputeHourlyRate(QStringLiteral("0.15"), QStringLiteral("none")), 0.0);

    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("0.15"), QStringLiteral("6.00")), 90);
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Plain rounding up would
    // give 3 for the first.
    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("0.5"), QStringLiteral("720")), 2);  // 2.5
    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("0.7"), QStringLiteral("720")), 4);  // 3.5
    // A rate of zero or less has no matching number of seconds, and 0 is returned for it.
    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("0.15"), QStringLiteral("0")), 0);
    EXPECT_EQ(ComputeSecondsPerUnit(QStringLiteral("0.15"), QStringLiteral("-3")), 0);
}

// Boundaries are held as hours with a decimal fraction, so 8:30 becomes 8.5, while the hourly
// rates are held as texts with two decimals.
TEST(RateConversion, DerivedValuesOfTheSettings) {
    const SettingsRecord settings = TariffSettings(QStringLiteral("8:30"));
    EXPECT_DOUBLE_EQ(settings.Boundaries.A0, 8.5);
    EXPECT_DOUBLE_EQ(settings.Boundaries.A1, 18.0);
    EXPECT_EQ(settings.BandAHourlyRate, QStringLiteral("6.00"));
    EXPECT_EQ(settings.BandBHourlyRate, QStringLiteral("3.00"));

    // With a point as the time separator, "7.45" is 7 hours and 45 minutes, 7.75, and not the
    // decimal number 7.45. A text without the separator is a whole hour.
    const BandBoundaries dotted =
        LoadBandBoundaries(QStringLiteral("7.45"), QStringLiteral("19"), QStringLiteral("."));
    EXPECT_DOUBLE_EQ(dotted.A0, 7.75);
    EXPECT_DOUBLE_EQ(dotted.A1, 19.0);
}

// Reading skips blanks, even between digits, and stops at the first character that can't go on
// with the number, so "1.2.3" gives 1.2. A text that doesn't begin with a number gives 0, and so
// does one too large for a double, such as 1e999.
TEST(NumberValue, ReadsTheNumberATextBeginsWith) {
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5},
        {" 1 2.5", 12.5},
        {".05", 0.05},
        {"-3", -3.0},
        {"12.5 Dollars", 12.5},
        {"3 Dollars", 3.0},
        {"1e2", 100.0},
        {"1.2.3", 1.2},
        {"", 0.0},
        {"abc", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"x12", 0.0},
        {"1e999", 0.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(NumberValue(QString::fromLatin1(text)), value) << text;
    }
}

// Amounts are typed the local way: "0,15" in de_DE, "0٫15" in ar_EG.
TEST(AmountText, TakesEveryLocalesDecimalSignAndRefusesWhatIsNoNumber) {
    // The texts are UTF-16 because the Arabic decimal sign U+066B does not exist in Latin-1.
    struct Case {
        const char16_t* text;
        // Empty for a text that is refused. An empty text is not refused but counts as 0.
        std::optional<double> amount;
        // Only the decimal sign is changed to a point: blanks stay where they were typed, and a
        // refused text comes back as it was.
        const char16_t* stored;
    };
    const Case cases[] = {
        {u"0.15", 0.15, u"0.15"},
        {u"0,15", 0.15, u"0.15"},
        {u"0\u066b15", 0.15, u"0.15"},
        {u" 1 2,5", 12.5, u" 1 2.5"},
        {u",5", 0.5, u".5"},
        {u"-0,5", -0.5, u"-0.5"},
        {u"", 0.0, u""},
        {u"abc", std::nullopt, u"abc"},
        {u"0.15 EUR", std::nullopt, u"0.15 EUR"},
        {u"1.234,5", std::nullopt, u"1.234,5"},
        {u",", std::nullopt, u","},
        {u"1e2", std::nullopt, u"1e2"},
    };
    // ReadAmountText is stricter than NumberValue: it needs the whole text to be an amount, so it
    // refuses "1e2" and "0.15 EUR", from which NumberValue would take a leading number.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ReadAmountText(text), c.amount) << qPrintable(text);
        EXPECT_EQ(StoredAmountText(text), QString::fromUtf16(c.stored)) << qPrintable(text);
        // MoneyValue returns a plain double and can't refuse, so it has to agree with
        // ReadAmountText on the accepted texts only. For a refused one the fallback compares it
        // with itself.
        EXPECT_DOUBLE_EQ(MoneyValue(text), c.amount.value_or(MoneyValue(text))) << qPrintable(text);
    }
    // The charges read a comma as the point too.
    EXPECT_DOUBLE_EQ(PriceValue(QStringLiteral("0,15")), 0.15);
    EXPECT_DOUBLE_EQ(ComputeHourlyRate(QStringLiteral("0,15"), QStringLiteral("90")), 6.0);
}

// A unit is counted when it starts, so the first is due at 0 seconds and the second at exactly 90.
// Five updates therefore give two texts and two coin sounds. The running text has no zero before
// the point, unlike the text FormatAmount writes.
TEST(RunningMeter, ShowsChangesAndSoundsEachNewUnit) {
    QStringList shown;
    int coins = 0;
    RunningMeter meter([&shown](const QString& text) { shown.append(text); },
                       [&coins] { ++coins; });
    const SettingsRecord settings = TariffSettings();
    const QDateTime start = At("2026-12-15T10:00:00");

    for (int seconds : {0, 1, 2, 90, 91}) {
        meter.UpdateRunningCharge(settings, Session(start, start.addSecs(seconds)));
    }
    // Units at 0 s and at 90 s; the text changes with them only.
    EXPECT_EQ(shown, (QStringList{QStringLiteral(".15"), QStringLiteral(".30")}));
    EXPECT_EQ(coins, 2);
}

// Each combination of rates gets a meter of its own, as a meter remembers what it has shown and
// counted.
TEST(RunningMeter, TextFollowsWhichRatesAreSet) {
    SettingsRecord settings = TariffSettings();
    settings.TimeRate = QStringLiteral("1.00");
    const QDateTime start = At("2026-12-15T10:00:00");
    const SessionTimes hour = Session(start, start.addSecs(3600));
    int coins = 0;
    // An empty function is accepted for either callback; the text is also the return value of the
    // update.
    RunningMeter both({}, [&coins] { ++coins; });
    EXPECT_EQ(both.UpdateRunningCharge(settings, hour), QStringLiteral("7.16"));  // 6.15 + 1.01

    settings.UnitPrice = QStringLiteral("0");
    RunningMeter timeOnly({}, [&coins] { ++coins; });
    // With the time rate alone the text is the hourly charge as ComputeHourlyCharge writes it,
    // leading blank included.
    EXPECT_EQ(timeOnly.UpdateRunningCharge(settings, hour), QStringLiteral(" 1.01"));
    // The one sound is from the first meter. Its single update went from no unit to 41 (3600 / 90
    // and one more), which sounds once and not once a unit. Without a unit price there are no
    // units to sound.
    EXPECT_EQ(coins, 1);

    settings.TimeRate = QStringLiteral("0");
    RunningMeter none({}, {});
    // With no rate set there is nothing to show, so the text is empty and not a zero.
    EXPECT_EQ(none.UpdateRunningCharge(settings, hour), QString());
    EXPECT_EQ(RunningChargeText(0.5), QStringLiteral(".50"));
}

TEST(CostTest, ReportsDurationChargesAndTotal) {
    TestProgram test;
    test.program.settings = TariffSettings();
    test.program.settings.CurrencyName = QStringLiteral("Dollars");
    test.program.settings.TimeRate = QStringLiteral("1.00");
    const QString day = test.formats.ShortDate(QDate(2026, 12, 15));

    // Same-day sessions are reported without dates. The two blanks before 1.01 are right: one
    // belongs to the report line, the other to the hourly charge's text. The total is 4.65 + 1.01.
    EXPECT_EQ(RunCostTest(CostTest(test), QStringLiteral("17:30:00"), day,
                          QStringLiteral("18:30:00"), day, QString()),
              QStringLiteral("From 17:30:00 to 18:30:00\n"
                             "Duration:  1 hr\n"
                             "Phone charge = 4.65 Dollars\n"
                             "Access charge =  1.01 Dollars\n"
                             "Total: 5.66 Dollars"));

    test.program.settings.TimeRate = QStringLiteral("0");
    test.program.settings.UnitPrice = QStringLiteral("0");
    const QString next = test.formats.ShortDate(QDate(2026, 12, 16));
    // Once the days differ, both dates are written. An empty line stands before the total when
    // there is neither an access nor a data charge.
    EXPECT_EQ(RunCostTest(CostTest(test), QStringLiteral("23:59:30"), day,
                          QStringLiteral("0:00:30"), next, QString()),
              QStringLiteral("From 23:59:30 on ") + day + QStringLiteral(" to 0:00:30 on ") + next +
                  QStringLiteral(
                      "\nDuration:  1 min\nPhone charge = 0.00 Dollars\n\nTotal: 0.00 Dollars"));

    test.program.messages.Set(kMsgEndBeforeStart, QStringLiteral("The end lies before the start."));
    // The report refuses an end before the start with a message, whereas ComputeBandCharge prices
    // such a session as 0 seconds.
    EXPECT_EQ(RunCostTest(CostTest(test), QStringLiteral("18:30:00"), day,
                          QStringLiteral("17:30:00"), day, QString()),
              QStringLiteral("The end lies before the start."));

    // A date that can't be read gives an empty report, with no message in its place.
    EXPECT_EQ(RunCostTest(CostTest(test), QStringLiteral("17:30"), QStringLiteral("someday"),
                          QStringLiteral("18:30:00"), day, QString()),
              QString());
}

}  // namespace
}  // namespace wendmark

namespace wendmark {
namespace {

constexpr quint64 kMegabyte = 1024 * 1024;

// One priced volume; the name serves as the test's name, as in BandCase.
struct DataChargeCase {
    const char* name;
    const char* price;
    bool receivedOnly;
    // Bytes received come first, bytes sent second.
    DataVolume volume;
    // No value means that no data price applies, which differs from 0.0, a price that applied to a
    // volume costing nothing.
    std::optional<double> charge;
};

class DataChargeTest : public ::testing::TestWithParam<DataChargeCase> {};

TEST_P(DataChargeTest, PricesTheMegabytesCounted) {
    const DataChargeCase& c = GetParam();
    SettingsRecord settings;
    settings.DataPrice = QString::fromLatin1(c.price);
    settings.DataPriceReceivedOnly = c.receivedOnly;
    const std::optional<double> charge = ComputeDataCharge(settings, c.volume);
    // ASSERT stops the test here on a mismatch, as the lines below read both values and one of
    // them would be empty.
    ASSERT_EQ(charge.has_value(), c.charge.has_value());
    if (charge) {
        EXPECT_DOUBLE_EQ(*charge, *c.charge);
        // Written as the log writes amounts, the charge holds no noise.
        EXPECT_EQ(FormatAmount(*charge), FormatAmount(*c.charge));
    }
    // Without counts nothing is priced, whatever the price.
    EXPECT_EQ(ComputeDataCharge(settings, std::nullopt), std::nullopt);
}

// Prices are per megabyte of 1048576 bytes, and a started hundredth is paid in full. In
// DecimalComma 14090213 bytes are about 13.437 megabytes, which at 0.25 make 3.359 and so 3.36. In
// CountsThatPassSixtyFourBits a wrapped sum would be 4 bytes and cost 0.01.
INSTANTIATE_TEST_SUITE_P(
    Prices, DataChargeTest,
    ::testing::Values(
        DataChargeCase{"NoPrice", "0.00", false, {kMegabyte, kMegabyte}, std::nullopt},
        DataChargeCase{"NegativePrice", "-1", false, {kMegabyte, 0}, std::nullopt},
        DataChargeCase{"ReceivedAndSent", "0.10", false, {kMegabyte, kMegabyte}, 0.20},
        DataChargeCase{"ReceivedOnly", "0.10", true, {kMegabyte, 5 * kMegabyte}, 0.10},
        // 0.07 * 100 is 7.000000000000001 in binary; no hundredth more is paid.
        DataChargeCase{"NoBinaryNoise", "0.07", false, {kMegabyte, 0}, 0.07},
        DataChargeCase{"HalfAMegabyte", "0.10", false, {kMegabyte + kMegabyte / 2, 0}, 0.15},
        DataChargeCase{"StartedHundredthPaid", "0.10", false, {1, 0}, 0.01},
        DataChargeCase{"NoBytesCostNothing", "0.10", false, {0, 0}, 0.0},
        DataChargeCase{"DecimalComma", "0,25", false, {12957003, 1133210}, 3.36},
        DataChargeCase{"FinePrice", "0.001", false, {10 * kMegabyte, 0}, 0.01},
        // 10^15 bytes at 1000 a megabyte: 953674316406.25, every digit kept.
        DataChargeCase{"Large", "1000", false, {1000000000000000, 0}, 953674316406.25},
        // Counts whose sum passes 64 bits are not wrapped round to a few bytes.
        DataChargeCase{
            "CountsThatPassSixtyFourBits", "0.01", false, {~quint64{0}, 5}, 175921860444.16},
        // Beyond the largest amount the program holds, as for every charge.
        DataChargeCase{
            "BeyondTheLargestAmount", "9999.99", false, {~quint64{0}, ~quint64{0}}, 0.0}),
    [](const ::testing::TestParamInfo<DataChargeCase>& info) {
        return std::string(info.param.name);
    });

// Sixty seconds are still within the first unit of 90, so the units stay at 0.15. Received and
// sent bytes both count: 4 megabytes at 0.50 add 2.00.
TEST(RunningMeter, CountsTheDataMovedSoFar) {
    SettingsRecord settings = TariffSettings();
    settings.DataPrice = QStringLiteral("0.50");
    const QDateTime start = At("2026-12-15T10:00:00");
    const SessionTimes minute = Session(start, start.addSecs(60));
    QStringList shown;
    RunningMeter meter([&shown](const QString& text) { shown.append(text); }, {});
    // Units alone until the counts are known, then units and data.
    EXPECT_EQ(meter.UpdateRunningCharge(settings, minute), QStringLiteral(".15"));
    EXPECT_EQ(meter.UpdateRunningCharge(settings, minute, DataVolume{3 * kMegabyte, kMegabyte}),
              QStringLiteral("2.15"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral(".15"), QStringLiteral("2.15")}));

    settings.UnitPrice = QStringLiteral("0");
    RunningMeter dataOnly({}, {});
    EXPECT_EQ(dataOnly.UpdateRunningCharge(settings, minute, DataVolume{kMegabyte / 2, 0}),
              QStringLiteral(".25"));
}

// The read flag and the volume are separate because an empty text is read successfully and yet
// gives no volume.
struct VolumeTextCase {
    const char* text;
    bool read;
    std::optional<DataVolume> volume;
};

// What is typed counts as received bytes, with nothing sent. Fractions end in whole bytes:
// 0.000001 megabyte is 1.048576 bytes and becomes 1. A number whose bytes don't fit into 64 bits
// is refused like a text that is no number.
TEST(CostTest, ReadsTheVolumeInMegabytes) {
    const VolumeTextCase cases[] = {
        {"", true, std::nullopt},
        {"  ", true, std::nullopt},
        {"12", true, DataVolume{12 * kMegabyte, 0}},
        {"1,5", true, DataVolume{kMegabyte + kMegabyte / 2, 0}},
        {"0.000001", true, DataVolume{1, 0}},
        {"-1", false, std::nullopt},
        {"12 MB", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"99999999999999999999", false, std::nullopt},
    };
    for (const VolumeTextCase& c : cases) {
        // Starts with a value no row expects, so the test notices if the function leaves the old
        // volume standing, also when it refuses the text.
        std::optional<DataVolume> volume = DataVolume{7, 7};
        EXPECT_EQ(ReadCostTestVolume(QString::fromLatin1(c.text), &volume), c.read) << c.text;
        EXPECT_EQ(volume, c.volume) << c.text;
    }
}

// The label of the data line comes from the message table. The charge is 13.5 * 0.25 = 3.375, paid
// as 3.38, and the total adds up the amounts as shown: 4.65 + 3.38 = 8.03.
TEST(CostTest, PricesTheVolumeTyped) {
    testing::TestProgram test;
    test.program.settings = TariffSettings();
    test.program.settings.CurrencyName = QStringLiteral("Dollars");
    test.program.settings.DataPrice = QStringLiteral("0.25");
    test.program.messages.Set(kMsgDataChargeLabel, QStringLiteral("Volume charge"));
    const QString day = test.formats.ShortDate(QDate(2026, 12, 15));
    const QString from = QStringLiteral("17:30:00");
    const QString to = QStringLiteral("18:30:00");

    EXPECT_EQ(RunCostTest(CostTest(test), from, day, to, day, QStringLiteral("13,5")),
              QStringLiteral("From 17:30:00 to 18:30:00\n"
                             "Duration:  1 hr\n"
                             "Phone charge = 4.65 Dollars\n"
                             "Volume charge = 3.38 Dollars\n"
                             "Total: 8.03 Dollars"));
    // With a time rate set, the access charge takes its place between the phone and the data
    // charge, and the total covers all three.
    test.program.settings.TimeRate = QStringLiteral("1.00");
    EXPECT_EQ(RunCostTest(CostTest(test), from, day, to, day, QStringLiteral("2")),
              QStringLiteral("From 17:30:00 to 18:30:00\n"
                             "Duration:  1 hr\n"
                             "Phone charge = 4.65 Dollars\n"
                             "Access charge =  1.01 Dollars\n"
                             "Volume charge = 0.50 Dollars\n"
                             "Total: 6.16 Dollars"));
    // No volume typed prices none; one that is no volume prices nothing.
    EXPECT_FALSE(RunCostTest(CostTest(test), from, day, to, day, QString())
                     .contains(QStringLiteral("Volume")));
    EXPECT_EQ(RunCostTest(CostTest(test), from, day, to, day, QStringLiteral("-3")), QString());
}

}  // namespace
}  // namespace wendmark
