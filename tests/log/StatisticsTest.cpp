// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Usage statistics over real log texts.
#include <gtest/gtest.h>

#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/log/LogStatistics.h"
#include "log/LogFixture.h"

namespace wendmark {
namespace {

// Builds small logs as lists of lines, runs the statistics functions over them and compares the
// text they return. Compute joins the lines into a LogText and passes it on with Context, whose
// today is this fixed date, so the results don't depend on the day of the run. Result splits the
// text into lines that the tests pick by index: range, session count and total time, charges,
// averages. Expected strings are put together from catalogue messages and the locale's own date
// texts.
const QDate kToday(2026, 12, 15);

QString operator""_q(const char* text, size_t size) {
    return QString::fromUtf8(text, qsizetype(size));
}

class StatisticsTest : public ::testing::Test, public testing::LogFixture {
  protected:
    StatisticsContext Context() const {
        return StatisticsContext{test.program.messages, test.formats, QStringLiteral("Dollars"),
                                 kToday};
    }
    // Lines are joined with CRLF, the last one closed as well. Leaving out from and to stands for
    // empty date boxes.
    StatisticsOutcome Compute(const QStringList& lines, const QString& from = {},
                              const QString& to = {}) const {
        return ComputeStatistics(
            LogText((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()),
            Context(), StatisticsRange{from, to});
    }
    QString Day(int year, int month, int day) const {
        return test.formats.LongDate(QDate(year, month, day));
    }
    QString Short(int year, int month, int day) const {
        return test.formats.ShortDate(QDate(year, month, day));
    }
    // The result text's lines; a line past the last reads empty.
    QStringList Result(const StatisticsOutcome& outcome) const {
        return outcome.text.split(QLatin1Char('\n'));
    }
};

TEST_F(StatisticsTest, EmptyBoxesCountFromTheFirstSessionToToday) {
    // The times add up to 7199 + 2 = 7201 seconds, written as 2 hr, 0 min and 1 sec. Half of that
    // is 3600.5, shown rounded up as 1 hr and 1 sec. The total keeps its zero minutes, while the
    // average leaves them out.
    const StatisticsOutcome outcome = Compute(
        Header() +
        Ended(Day(2026, 3, 2), QStringLiteral(" 1 hr 59 min and 59 sec"), QStringLiteral(" 1.25")) +
        Ended(Day(2026, 12, 14), QStringLiteral(" 2 sec"), QStringLiteral(" 0.25")));
    // Empty boxes come back filled in: the first session's date and today, not the last session's
    // 14 December.
    EXPECT_EQ(outcome.range.from, Short(2026, 3, 2));
    EXPECT_EQ(outcome.range.to, Short(2026, 12, 15));
    EXPECT_EQ(Result(outcome),
              (QStringList{M(130) + Short(2026, 3, 2) + M(25) + Short(2026, 12, 15) + "."_q,
                           M(166) + "2"_q + M(167) + " "_q + M(30) + " 2 "_q + M(17) + ", 0 "_q +
                               M(16) + " "_q + M(22) + " 1 "_q + M(15),
                           M(133) + "1.50 Dollars"_q,
                           M(245) + "1 "_q + M(17) + " "_q + M(22) + " 1 "_q + M(15) + M(246),
                           M(247) + "0.76 Dollars"_q}));
}

TEST_F(StatisticsTest, FromDateAfterEverySessionGivesMessage11AndEmptyBoxes) {
    const StatisticsOutcome outcome =
        Compute(Header() + Ended(Day(2026, 3, 2), QStringLiteral(" 5 min"), QStringLiteral(" 1")),
                Short(2027, 1, 1), Short(2027, 2, 1));
    // With nothing to count, the message stands on the second line and both boxes are cleared,
    // though both held valid dates.
    EXPECT_EQ(outcome.text, QLatin1Char('\n') + M(11));
    EXPECT_TRUE(outcome.range.from.isEmpty());
    EXPECT_TRUE(outcome.range.to.isEmpty());
}

TEST_F(StatisticsTest, RangeOverAYearEndComparesYearsFirst) {
    // Minutes of 1, 2, 4 and 8 give each choice of sessions its own sum, so 6 can only mean that
    // the middle two were counted. Comparing month and day before the year would go wrong here,
    // since 25 December sorts after 5 January.
    const StatisticsOutcome outcome = Compute(
        Header() + Ended(Day(2025, 12, 20), QStringLiteral(" 1 min"), QStringLiteral(" 1")) +
            Ended(Day(2025, 12, 30), QStringLiteral(" 2 min"), QStringLiteral(" 2")) +
            Ended(Day(2026, 1, 3), QStringLiteral(" 4 min"), QStringLiteral(" 4")) +
            Ended(Day(2026, 1, 10), QStringLiteral(" 8 min"), QStringLiteral(" 8")),
        Short(2025, 12, 25), Short(2026, 1, 5));
    // The start moves up to the first session in the range, while the end stays as given, although
    // the last counted session is on 3 January.
    EXPECT_EQ(outcome.range.from, Short(2025, 12, 30));
    EXPECT_EQ(outcome.range.to, Short(2026, 1, 5));
    EXPECT_TRUE(Result(outcome).value(1).startsWith(M(166) + "2"_q + M(167)));
    EXPECT_TRUE(Result(outcome).value(1).contains(QStringLiteral(" 6 ") + M(16)));
}

TEST_F(StatisticsTest, HalfUnitsShowAsTheTotalAndTheBandSumWriteThem) {
    QStringList block = Ended(Day(2026, 12, 1), QStringLiteral(" 5 min"), QStringLiteral("0.50"));
    block.insert(3, M(28) + QStringLiteral(" = 0.50 Dollars"));
    block.insert(4, M(29) + QStringLiteral(" = 0.25 Dollars"));
    const QStringList lines = Result(Compute(Header() + block));
    // The sums of the phone and access lines drop the zero before the point, while the charge
    // total of the same amount keeps it: " .50" against "0.50".
    EXPECT_TRUE(lines.contains(M(131) + " .50 Dollars"_q))
        << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(M(132) + " .25 Dollars"_q));
    EXPECT_TRUE(lines.contains(M(133) + "0.50 Dollars"_q));
}

TEST_F(StatisticsTest, OpenSessionIsNotCounted) {
    const StatisticsOutcome outcome =
        Compute(Header() + Ended(Day(2026, 12, 1), QStringLiteral(" 5 min"), QStringLiteral(" 1")) +
                QStringList{Title(QStringLiteral("now")),
                            LogIn(QStringLiteral("12:00:00"), Day(2026, 12, 15))});
    EXPECT_TRUE(Result(outcome).value(1).startsWith(M(166) + "1"_q + M(167)));
}

TEST_F(StatisticsTest, OnlyInterruptedSessionsGiveZeroAverages) {
    // Both sessions are counted, yet they leave no finished session to divide by, so both averages
    // have to read zero.
    const QStringList lines =
        Result(Compute(Header() + Interrupted(Day(2026, 12, 1)) + Interrupted(Day(2026, 12, 2))));
    EXPECT_TRUE(lines.value(1).startsWith(M(166) + "2"_q + M(167)));
    // This extra line pushes the charge total down to index 3 and the averages to 4 and 5; without
    // interrupted sessions they stand at 2, 3 and 4.
    EXPECT_EQ(lines.value(2), QStringLiteral(" 2 ") + M(165));
    EXPECT_EQ(lines.value(3), M(133) + "0.00 Dollars"_q);
    EXPECT_EQ(lines.value(4), M(245) + "0 "_q + M(15) + M(246));
    EXPECT_EQ(lines.value(5), M(247) + "0.00 Dollars"_q);
}

// The average names only the units it has, with "and" only between two.
TEST_F(StatisticsTest, AverageReadsRightWhateverUnitsItHas) {
    const struct {
        const char* duration;
        QString average;
    } cases[] = {
        {" 19 sec", "19 "_q + M(15)},
        {" 5 min", "5 "_q + M(16)},
        {" 5 min and 19 sec", "5 "_q + M(16) + " "_q + M(22) + " 19 "_q + M(15)},
        {" 1 hr 5 min and 19 sec",
         "1 "_q + M(17) + ", 5 "_q + M(16) + " "_q + M(22) + " 19 "_q + M(15)},
    };
    for (const auto& c : cases) {
        const QStringList lines = Result(
            Compute(Header() + Ended(Day(2026, 12, 1), QString::fromLatin1(c.duration), " 1"_q)));
        EXPECT_EQ(lines.value(3), M(245) + c.average + M(246)) << c.duration;
    }
}

TEST_F(StatisticsTest, LongLogTotalsDoNotOverflow) {
    // 40000 sessions of 1 day 2 hours: over a million hours, past every
    // 16-bit total.
    QStringList lines = Header();
    for (int i = 0; i < 40000; ++i) {
        lines += Ended(Day(2026, 1, 1), QStringLiteral(" 1 days 2 hr"), QStringLiteral(" 1.10"));
    }
    // 40000 times 26 hours is 1040000 hours, or 3744000000 seconds, which is past a signed 32-bit
    // total too. Days are turned into hours in the total, and the charges come to 40000 times 1.10
    // = 44000.
    const QStringList result = Result(Compute(lines));
    EXPECT_TRUE(result.value(1).startsWith(M(166) + "40000"_q + M(167)));
    EXPECT_TRUE(result.value(1).contains(QStringLiteral(" 1040000 ") + M(17)));
    EXPECT_EQ(result.value(2), M(133) + "44000 Dollars"_q);
}

struct DurationCase {
    const char* text;
    qint64 seconds;
};

class DurationTexts : public StatisticsTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationTexts, CountEveryUnitInFull) {
    EXPECT_EQ(DurationTextSeconds(QString::fromLatin1(GetParam().text), test.program.messages),
              GetParam().seconds);
}

// The first row is 3600 + 120 + 5 = 3725. Hours may run past a day, as in 150 hr, and an empty
// text is zero. In the last row a unit with no number before it adds nothing, while the 7 seconds
// after it still count.
INSTANTIATE_TEST_SUITE_P(Cases, DurationTexts,
                         ::testing::Values(DurationCase{" 1 hr 2 min and 5 sec", 3725},
                                           DurationCase{" 150 hr 5 min", 150 * 3600 + 300},
                                           DurationCase{" 3 days 1 sec", 3 * 86400 + 1},
                                           DurationCase{"", 0}, DurationCase{" x min 7 sec", 7}));

struct QuickCase {
    const char* locale;
    QuickDate which;
    QDate expected;
};

class QuickDates : public ::testing::TestWithParam<QuickCase> {};

// 5 May: day and month are told apart by the locale's format, not by
// comparing digits.
TEST_P(QuickDates, FollowTheLocalesOrderOnTheFifthOfMay) {
    const LocaleFormats formats{QLocale(QString::fromLatin1(GetParam().locale))};
    const QString text = QuickDateText(GetParam().which, QDate(2026, 5, 5), formats);
    EXPECT_EQ(text, formats.ShortDate(GetParam().expected));
    // Reading the text back catches a swapped day and month: 1 May written month first but read
    // day first would be 5 January.
    EXPECT_EQ(formats.ParseDate(text), GetParam().expected) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickDates,
    ::testing::Values(QuickCase{"C", QuickDate::FirstOfMonth, QDate(2026, 5, 1)},
                      QuickCase{"en_US", QuickDate::FirstOfMonth, QDate(2026, 5, 1)},
                      QuickCase{"en_GB", QuickDate::EndOfLastMonth, QDate(2026, 4, 30)},
                      QuickCase{"de_DE", QuickDate::FirstOfLastMonth, QDate(2026, 4, 1)},
                      QuickCase{"en_US", QuickDate::EndOfLastMonth, QDate(2026, 4, 30)},
                      QuickCase{"de_DE", QuickDate::FirstOfYear, QDate(2026, 1, 1)},
                      QuickCase{"en_GB", QuickDate::Today, QDate(2026, 5, 5)}));

TEST_F(StatisticsTest, OrderCheckMarksTheEditedBoxAndSpreadsMessage159) {
    const MessageCatalogue& m = test.program.messages;
    // The start lies a month after the end, and whichever box was edited gets message 163 in place
    // of its date.
    const StatisticsRange late{Short(2026, 12, 1), Short(2026, 11, 1)};
    EXPECT_EQ(CheckDateOrder(late, DateBox::To, m, test.formats).to, M(163));
    EXPECT_EQ(CheckDateOrder(late, DateBox::From, m, test.formats).from, M(163));
    // Message 159, which FirstSessionDate gives for a log with no session, spreads from the edited
    // box over a date in the other one, but an empty box stays empty.
    EXPECT_EQ(CheckDateOrder({M(159), Short(2026, 11, 1)}, DateBox::From, m, test.formats).to,
              M(159));
    EXPECT_EQ(CheckDateOrder({M(159), QString()}, DateBox::From, m, test.formats).to, QString());
    // A year half typed is no date yet; the same text on leaving the box is.
    const LocaleFormats us{QLocale(QStringLiteral("en_US"))};
    const StatisticsRange typing{us.ShortDate(QDate(2026, 12, 1)), QStringLiteral("12/5/2")};
    EXPECT_EQ(CheckDateOrder(typing, DateBox::To, m, us, DateCheck::Typing).to,
              QStringLiteral("12/5/2"));
    // Once the box is left, the short year is read as one before 2026, so the end falls before the
    // start and is marked.
    EXPECT_EQ(CheckDateOrder(typing, DateBox::To, m, us, DateCheck::Finished).to, M(163));
    EXPECT_EQ(
        CheckDateOrder({QStringLiteral("soon"), Short(2026, 1, 1)}, DateBox::From, m, test.formats)
            .from,
        QStringLiteral("soon"));
}

TEST_F(StatisticsTest, FirstSessionDateOrMessage159) {
    EXPECT_EQ(FirstSessionDate(LogText(QByteArray("x\r\n\r\n")), Context()), M(159));
    const QStringList lines =
        Header() + Ended(Day(2025, 7, 4), QStringLiteral(" 1 min"), QStringLiteral(" 1"));
    EXPECT_EQ(FirstSessionDate(LogText(lines.join(QStringLiteral("\r\n")).toLatin1()), Context()),
              Short(2025, 7, 4));
}

}  // namespace
}  // namespace wendmark

namespace wendmark {
namespace {

// The allowance's period is today's, whatever range the boxes name; a
// session before it, or one without counts, adds nothing.
TEST_F(StatisticsTest, TheAllowancesPeriodSaysWhatIsUsedAndLeft) {
    QStringList lines = Header();
    const std::pair<QDate, quint64> sessions[] = {
        {QDate(2026, 11, 30), 900},
        {QDate(2026, 12, 1), 100},
        {QDate(2026, 12, 14), 212},
    };
    for (const auto& [day, megabytes] : sessions) {
        QStringList block =
            Ended(test.formats.LongDate(day), QStringLiteral(" 5 min"), QStringLiteral(" 1"));
        block.insert(3, DataLine(test.program.messages, {megabytes * 1048576 - 5, 5}));
        lines += block;
    }
    lines += Ended(Day(2026, 12, 15), QStringLiteral(" 5 min"), QStringLiteral(" 1"));
    const LogText log((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    // With the period starting on day 1, 100 + 212 = 312 MB are used and 1024 - 312 = 712 are
    // left; the 900 MB of 30 November fall outside.
    EXPECT_EQ(AllowancePeriodText(log, Context(), 1024, 1),
              M(kMsgAllowanceSince) + " "_q + Short(2026, 12, 1) +
                  ": 312.0 MB of 1024 MB used, 712.0 MB left"_q);
    // Starting on day 30, the period reaches back to 30 November: 900 + 100 + 212 = 1212 MB, 188
    // over the 1024.
    EXPECT_TRUE(AllowancePeriodText(log, Context(), 1024, 30).endsWith(" 188.0 MB over"_q));
    // An allowance of 0 gives no text at all.
    EXPECT_EQ(AllowancePeriodText(log, Context(), 0, 1), QString());
}

}  // namespace
}  // namespace wendmark
