// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The sessions of a log as CSV, the Save As that writes them, and the chart
// of a statistics range.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <random>

#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/common/SessionTimes.h"
#include "core/log/CsvExport.h"
#include "core/log/LineMoments.h"
#include "core/log/LogFormat.h"
#include "core/log/LogStatistics.h"
#include "core/log/SessionBlocks.h"
#include "core/log/StatisticsChart.h"
#include "core/log/ViewerText.h"
#include "log/LogFixture.h"
#include "support/CsvReader.h"

namespace wendmark {
namespace {

// The compiler passes the length in bytes, not characters, and the bytes are decoded as UTF-8, so
// the literals below may hold Cyrillic letters or Arabic digits as well as ASCII.
QString operator""_q(const char* text, size_t size) {
    return QString::fromUtf8(text, qsizetype(size));
}

// An amount of the CSV back in millionths: digits, a point, digits.
qint64 CsvMicros(const QString& text) {
    // An empty column splits into one empty part, which reads as 0, and value(1) gives an empty
    // string where there is no point. Columns left empty therefore add nothing to a sum. The
    // fraction is added whatever the sign, so the text must be an amount of zero or more.
    const QStringList parts = text.split(QLatin1Char('.'));
    // Padding before cutting makes the fraction exactly six digits: "0.05" gives "05000000", then
    // "050000", which is 50000 millionths. Without it "0.05" and "0.5" would both read as 5.
    const QString fraction = (parts.value(1) + QStringLiteral("000000")).left(6);
    return parts.value(0).toLongLong() * kAmountMicros + fraction.toLongLong();
}

// Builds logs in memory from the fixture's line helpers and reads them back as CSV rows. The chart
// and data line tests further down derive from it to share the same sessions.
class CsvExportTest : public ::testing::Test, public testing::LogFixture {
  protected:
    // The reader gets the same messages, formats and time separator that the test lines are
    // written with. If they differed, labels and dates in the log would not be recognised.
    RecordContext Context() const {
        return RecordContext{test.program.messages, test.formats, test.program.timeSeparator};
    }
    // Passing false leaves the last line without its line end, like a log whose last line is still
    // being written. The text becomes Latin-1, so lines with letters outside it must be encoded by
    // the test itself, as the Russian test does.
    static LogText Log(const QStringList& lines, bool endsWithLineEnd = true) {
        return LogText((lines.join(QStringLiteral("\r\n")) +
                        (endsWithLineEnd ? QStringLiteral("\r\n") : QString()))
                           .toLatin1());
    }
    QString Day(int month, int day) const { return test.formats.LongDate(QDate(2026, month, day)); }
    // Goes through the real writer and then a separate CSV reader, so tests compare plain field
    // values by row and column. What the quoting looks like in the bytes has to be checked on
    // SessionsCsv itself.
    QList<QStringList> Csv(const LogText& log) const {
        return testing::ReadCsv(QString::fromUtf8(
            SessionsCsv(ReadSessionRecords(log, Context()), test.program.messages)));
    }

    // A titled session with both charges, a commented one, an interrupted
    // one and one still on line.
    QStringList FourSessions() const {
        // The duration is 3600 + 120 + 5 = 3725 seconds, and the total is the sum of the two
        // charges inserted below. The two spaces before 12.55 become part of the total line, which
        // a later test looks up by its exact text.
        QStringList titled = Ended(Day(12, 14), " 1 hr 2 min and 5 sec"_q, "  12.55"_q);
        // The order of the inserts matters: the band line goes in at 3, and index 4 then means the
        // place right after it.
        titled.insert(3, M(28) + " =  12.50 Dollars"_q);
        titled.insert(4, M(29) + " = 0.05 Dollars"_q);
        QStringList commented = Ended(Day(12, 15), " 5 min"_q, " 0.20"_q);
        commented.insert(4, Comment("slow, \"line\""_q));
        // The interrupted session starts at 09:00 but stands after one that started at 10:00 on
        // the same day, so the rows show that the CSV keeps the order of the log and does not sort
        // by time.
        return Header() + QStringList{Title("Big, \"quoted\" one"_q)} + titled + commented +
               Interrupted(Day(12, 15)) + QStringList{LogIn("18:00:00"_q, Day(12, 15))};
    }
};

TEST_F(CsvExportTest, EachKindOfSessionGivesItsRowAndQuotedTextsComeBackWhole) {
    // The log stops without a line end inside the session still on line, and that session must
    // give a row all the same.
    const LogText log = Log(FourSessions(), false);
    const QByteArray bytes = SessionsCsv(ReadSessionRecords(log, Context()), test.program.messages);
    // Checked on the raw bytes, because reading the CSV back would hide how the quotes were
    // doubled.
    EXPECT_TRUE(bytes.contains(R"("Big, ""quoted"" one")"));
    // The table ends its last row with a line end even though the log did not.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QList<QStringList> rows = Csv(log);
    // One header row and four sessions. It is an ASSERT because the lines below index into the
    // rows.
    ASSERT_EQ(rows.size(), 5);
    // The header comes from two messages, the older columns and the two volume columns, joined
    // with a comma.
    EXPECT_EQ(rows[0],
              (M(kMsgCsvHeader) + ","_q + M(kMsgCsvVolumeColumns)).split(QLatin1Char(',')));
    // The times are half an hour apart while the duration is 3725 seconds, so the column must come
    // from the duration the log states and not from end minus start.
    EXPECT_EQ(rows[1], (QStringList{"2026-12-14T10:00:00"_q, "2026-12-14T10:30:00"_q, "3725"_q,
                                    "12.50"_q, "0.05"_q, "12.55"_q, "Dollars"_q, "no"_q, "no"_q,
                                    "Big, \"quoted\" one"_q, QString(), QString(), QString()}));
    // This block has no band or hourly line, so both columns are empty, while the total and its
    // currency are still known.
    EXPECT_EQ(rows[2], (QStringList{"2026-12-15T10:00:00"_q, "2026-12-15T10:30:00"_q, "300"_q,
                                    QString(), QString(), "0.20"_q, "Dollars"_q, "no"_q, "no"_q,
                                    QString(), "slow, \"line\""_q, QString(), QString()}));
    // Without an end there is no end time, duration or currency, yet the total is written as 0.00
    // and not left empty.
    EXPECT_EQ(rows[3], (QStringList{"2026-12-15T09:00:00"_q, QString(), QString(), QString(),
                                    QString(), "0.00"_q, QString(), "yes"_q, "no"_q, QString(),
                                    QString(), QString(), QString()}));
    // Differs from the interrupted row in its start and in the two flags: no session follows it in
    // the log, so it counts as open.
    EXPECT_EQ(rows[4], (QStringList{"2026-12-15T18:00:00"_q, QString(), QString(), QString(),
                                    QString(), "0.00"_q, QString(), "no"_q, "yes"_q, QString(),
                                    QString(), QString(), QString()}));
}

// A time as the program writes it is read from its bytes; every time text
// with every separator must still read as the time parser reads it.
TEST_F(CsvExportTest, StartTimesReadAsTheTimeParserReadsThem) {
    // A mix of good times, a one-digit hour, values just out of range, stray letters and signs,
    // missing or extra digits, other separators, and digits that are not ASCII.
    const QString times[] = {"10:05:00"_q, "9:05:00"_q,  "23:59:59"_q,  "24:00:00"_q, "10:60:00"_q,
                             "1a:05:00"_q, "10::5:00"_q, "+1:05:00"_q,  "10:05"_q,    "100500"_q,
                             "10.05.00"_q, "10h05:00"_q, "10:05:007"_q, "١٠:٠٥:٠٠"_q};
    // The separator may be empty, a letter, or longer than one character. ":0" also overlaps the
    // digits after it, which a reader that steps through bytes could split in the wrong place.
    for (const QString& separator : {":"_q, "."_q, QString(), "h"_q, ":0"_q}) {
        for (const QString& time : times) {
            // Encoded as UTF-8 and not through Log(), because the Arabic digits would be lost in
            // Latin-1. The date is always a good one, so the time alone decides whether the line
            // has a moment.
            const LogText log(LogIn(time, Day(12, 14)).toUtf8());
            const LogLabels labels(test.program.messages, log);
            LineMoments moments(log, labels, test.formats, separator);
            const auto moment = moments.MomentOf(log.LineBytes(0), labels.logIn);
            // A line without a readable moment becomes an empty optional, the form in which the
            // parser reports a time it refuses, so the two can be compared directly.
            const std::optional<QTime> read = moment ? std::optional(moment->time) : std::nullopt;
            // The expected value is whatever ParseTimeText says, so a change to its rules must be
            // matched in LineMoments or this fails.
            EXPECT_EQ(read, ParseTimeText(time, separator))
                << time.toStdString() << " with " << separator.toStdString();
        }
    }
}

TEST_F(CsvExportTest, FieldsAndAmountsAsTheFormatWantsThem) {
    // Commas, quotes and line breaks bring quotes around the field, and a quote inside is doubled.
    // Other text, empty or with letters beyond ASCII, stays bare.
    const std::pair<QString, QString> fields[] = {
        {"plain"_q, "plain"_q},
        {QString(), QString()},
        {"a,b"_q, "\"a,b\""_q},
        {"say \"hi\""_q, "\"say \"\"hi\"\"\""_q},
        {"two\r\nlines"_q, "\"two\r\nlines\""_q},
        {"Grüße"_q, "Grüße"_q},
    };
    for (const auto& [text, field] : fields) {
        EXPECT_EQ(CsvField(text), field) << text.toStdString();
    }
    // Amounts are in millionths. At least two decimals are written, and more only as far as they
    // are needed: 3125000 gives 3.125, 12500000 gives 12.50, and a single millionth takes all six
    // places.
    const std::pair<qint64, QString> amounts[] = {
        {0, "0.00"_q},        {50000, "0.05"_q},      {12500000, "12.50"_q},
        {3125000, "3.125"_q}, {-3125000, "-3.125"_q}, {1, "0.000001"_q},
    };
    for (const auto& [micros, text] : amounts) {
        EXPECT_EQ(CsvAmount(micros), text) << micros;
    }
}

// A block shows the band and hourly lines only when both are non-zero, so
// without them its total may be either charge: the two are left unknown.
TEST_F(CsvExportTest, ChargesTheBlockDoesNotShowAreEmptyNotZero) {
    // The expected band and hourly texts are empty where the charge is unknown, which must stay
    // distinct from a charge of 0.00.
    struct Case {
        const char* name;
        QStringList lines;  // what goes before the total line
        QString total;
        QString band;
        QString hourly;
    };
    const Case cases[] = {
        {"both",
         {M(28) + " =  1.50 Dollars"_q, M(29) + " = 0.25 Dollars"_q},
         " 1.75"_q,
         "1.50"_q,
         "0.25"_q},
        {"total alone", {}, " 0.20"_q, QString(), QString()},
        {"a free session", {}, " 0.00"_q, QString(), QString()},
        {"band line alone", {M(28) + " = 0.40 Dollars"_q}, " 0.40"_q, "0.40"_q, QString()},
        {"hourly line alone", {M(29) + " = 0.30 Dollars"_q}, " 0.30"_q, QString(), "0.30"_q},
    };
    for (const Case& c : cases) {
        QStringList block = Ended(Day(12, 15), " 5 min"_q, c.total);
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            // Counting on from 3 keeps the lines in the order the case gives them.
            block.insert(3 + i, c.lines.at(i));
        }
        const QList<QStringList> rows = Csv(Log(Header() + block));
        ASSERT_EQ(rows.size(), 2) << c.name;
        // Columns 3 to 5 are band, hourly and total. The total is trimmed because the case holds
        // it with the space the log line needs.
        EXPECT_EQ(rows[1].mid(3, 3), (QStringList{c.band, c.hourly, c.total.trimmed()})) << c.name;
    }
}

// A long log of every kind of block: the CSV's sums are the statistics'.
TEST_F(CsvExportTest, TotalsOfTenThousandSessionsEqualTheStatistics) {
    // The fixed seed repeats the same log on each run with the same library. Another library may
    // draw other numbers, which does no harm, since the expected sums are worked out from the
    // rows.
    std::mt19937 random(16);
    // Starts at 1, so no ended session has a duration of zero; the longest is 8 hours 20 minutes.
    std::uniform_int_distribution<int> seconds(1, 30000);
    std::uniform_int_distribution<int> hundredths(0, 4000);
    QStringList lines = Header();
    QDate day(1999, 12, 20);
    constexpr int kSessions = 10000;
    for (int i = 0; i < kSessions; ++i) {
        // Three sessions share each day, so the log runs from 21 December 1999 to February 2009,
        // over the change of century and several leap days.
        day = day.addDays(i % 3 == 0 ? 1 : 0);
        const QString date = test.formats.LongDate(day);
        // Titles with a comma and quotes would shift the columns of their rows if the quoting
        // failed. They also come before interrupted sessions now and then.
        if (i % 7 == 0) {
            lines.append(Title(QStringLiteral("Session %1, \"batch\"").arg(i)));
        }
        // Gives 200 interrupted sessions, which have no charges and so leave before any random
        // number is drawn.
        if (i % 50 == 49) {
            lines += Interrupted(date);
            continue;
        }
        const double band = hundredths(random) / 100.0;
        // A quarter of the loop's indices have no hourly charge, so blocks without the two charge
        // lines occur often as well.
        const double hourly = i % 4 == 0 ? 0 : hundredths(random) / 100.0;
        QStringList block = Ended(date, FormatDuration(test.program.messages, seconds(random)),
                                  FormatAmount(band + hourly));
        // Follows the rule of the real log, where the two lines appear only together. Otherwise
        // the band charge is found in the total alone, and both the CSV sums and the statistics
        // must leave it out of the band sum.
        if (band != 0 && hourly != 0) {
            block.insert(3, M(28) + " = "_q + FormatAmount(band) + " Dollars"_q);
            block.insert(4, M(29) + " = "_q + FormatAmount(hourly) + " Dollars"_q);
        }
        lines += block;
    }
    // A last session still on line. It gets a CSV row but must not change the statistics.
    lines.append(LogIn("18:00:00"_q, test.formats.LongDate(day)));
    const LogText log = Log(lines, false);

    const QList<QStringList> rows = Csv(log);
    // The header, the ten thousand sessions of the loop and the one on line.
    ASSERT_EQ(rows.size(), kSessions + 2);
    qint64 counted = 0;
    qint64 interrupted = 0;
    qint64 time = 0;
    qint64 band = 0;
    qint64 hourly = 0;
    qint64 total = 0;
    for (const QStringList& row : rows.mid(1)) {
        ASSERT_EQ(row.size(), 13);
        if (row[8] == "yes"_q) {
            continue;  // on line: the statistics leave it out
        }
        // Interrupted sessions are counted here too. Their empty duration reads as 0, so they add
        // to the count and not to the time.
        ++counted;
        interrupted += row[7] == "yes"_q ? 1 : 0;
        time += row[2].toLongLong();
        band += CsvMicros(row[3]);
        hourly += CsvMicros(row[4]);
        total += CsvMicros(row[5]);
    }
    // An empty range takes in the whole log, as the CSV does, so the two can be compared.
    const StatisticsOutcome outcome = ComputeStatistics(
        log, StatisticsContext{test.program.messages, test.formats, "Dollars"_q, day.addDays(1)},
        StatisticsRange{});
    const QStringList result = outcome.text.split(QLatin1Char('\n'));
    // The lines up to index 5 are read below, so a shorter text stops the test here and is
    // printed.
    ASSERT_GE(result.size(), 6) << outcome.text.toStdString();
    // Splits the seconds into hours and minutes: 3725 gives 1 and 60 % 60 + 2, that is 1 hour and
    // 2 minutes, with 5 seconds left for the part below.
    QString timeLine = M(166) + QString::number(counted) + M(167) + " "_q + M(30) +
                       SignedNumberText(time / 3600) + " "_q + M(17) + ","_q +
                       SignedNumberText(time / 60 % 60) + " "_q + M(16) + " "_q;
    // The statistics leave out the seconds when there are none, and the expected line must do the
    // same.
    if (time % 60 > 0) {
        timeLine += M(22) + " "_q + QString::number(time % 60) + " "_q + M(15);
    }
    EXPECT_EQ(result[1], timeLine);
    EXPECT_EQ(result[2], SignedNumberText(interrupted) + " "_q + M(165));
    // The sums stay whole millionths until this point, so adding up ten thousand amounts brings no
    // rounding error; only the finished sum becomes a double.
    EXPECT_EQ(result[3], M(131) + FormatAmount(double(band) / kAmountMicros) + " Dollars"_q);
    EXPECT_EQ(result[4], M(132) + FormatAmount(double(hourly) / kAmountMicros) + " Dollars"_q);
    // The total's line has the amount without leading spaces, unlike the two charge lines above,
    // hence the trim.
    EXPECT_EQ(result[5],
              M(133) + FormatAmount(double(total) / kAmountMicros).trimmed() + " Dollars"_q);

    // Streamed in pieces, the table is the same; a sink that fails stops it.
    QByteArray streamed;
    int pieces = 0;
    // The sink counts its calls and accepts each piece by returning true.
    EXPECT_TRUE(WriteSessionsCsv(log, Context(), [&](QByteArrayView piece) {
        streamed.append(piece);
        return ++pieces > 0;
    }));
    // More than one piece shows that a table of this size is handed on in parts and not built
    // whole first.
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(streamed, SessionsCsv(ReadSessionRecords(log, Context()), test.program.messages));
    int refused = 0;
    // The first refusal must end the writing with a failure, and the sink must not be called
    // again, which the count of one proves.
    EXPECT_FALSE(WriteSessionsCsv(log, Context(), [&refused](QByteArrayView) {
        ++refused;
        return false;
    }));
    EXPECT_EQ(refused, 1);
}

TEST_F(CsvExportTest, SaveAsWritesCsvOrACopyByTheExtensionAndNeverOverALog) {
    Write(FourSessions());
    // The extension is in capitals on purpose: it must still choose CSV.
    const QString csv = folder.file("sessions.CSV"_q);
    const QString copy = folder.file("copy.txt"_q);
    FileError error;
    // The list in braces names the files that must not be written over; here it is the log being
    // saved itself.
    ASSERT_TRUE(SaveLogAs(logPath, csv, {logPath}, Context(), &error));
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(csv, &bytes));
    EXPECT_EQ(testing::ReadCsv(QString::fromUtf8(bytes)).size(), 5);
    ASSERT_TRUE(SaveLogAs(logPath, copy, {logPath}, Context(), &error));
    ASSERT_TRUE(ReadFileBytes(copy, &bytes));
    // Any other extension gives the log byte for byte.
    EXPECT_EQ(bytes, Bytes());

    // The configured log, whether named as such or through a link, stays.
    const QByteArray before = Bytes();
    // The link's name ends in .csv, so neither its name nor its extension shows that it leads to
    // the log.
    const QString link = folder.file("link.csv"_q);
    ASSERT_TRUE(QFile::link(logPath, link));
    for (const QString& target : {logPath, link}) {
        // The source is now the copy and the configured log comes second in the list, so the whole
        // list has to be checked and not just the file being saved.
        EXPECT_FALSE(SaveLogAs(copy, target, {copy, logPath}, Context(), &error));
        EXPECT_EQ(error.message, kMsgSaveOverLog);
        // Compared after each attempt, since a target opened for writing before the check would
        // already have been emptied.
        EXPECT_EQ(Bytes(), before);
    }
    EXPECT_FALSE(
        SaveLogAs(logPath, folder.file("no such folder/x.csv"_q), {logPath}, Context(), &error));
    EXPECT_TRUE(error.failed());
}

// Long dates of another language, with its letters in a UTF-8 log.
class RussianCsvTest : public ::testing::Test, public testing::LogFixture {
  protected:
    // Gives the fixture Russian formats, so the long dates in the lines are written, and must be
    // read back, with Russian month names.
    RussianCsvTest() : LogFixture(QLocale(QLocale::Russian, QLocale::Russia)) {}
};

TEST_F(RussianCsvTest, StartsAndEndsAreReadBackInTheLocaleTheyWereWrittenIn) {
    const QString day = test.formats.LongDate(QDate(2026, 12, 31));
    QStringList lines =
        Header() + QStringList{Title("Новый год"_q)} + Ended(day, " 5 min"_q, " 1"_q, "23:50:00"_q);
    // Encoded here and not with Log(), whose Latin-1 would turn the Cyrillic letters into question
    // marks.
    const LogText log((lines.join("\r\n"_q) + "\r\n"_q).toUtf8());
    // If the log were taken for Latin-1, the checks below would fail for a reason that is hard to
    // see.
    ASSERT_TRUE(log.IsUtf8());
    const std::vector<SessionRecord> records = ReadSessionRecords(
        log, RecordContext{test.program.messages, test.formats, test.program.timeSeparator});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].startDate, QDate(2026, 12, 31));
    EXPECT_EQ(records[0].startTime, QTime(23, 50, 0));
    EXPECT_EQ(records[0].endDate, QDate(2026, 12, 31));
    EXPECT_EQ(records[0].title, "Новый год"_q);
    EXPECT_TRUE(SessionsCsv(records, test.program.messages).contains("Новый год"));
}

// Takes the log builder and context from the CSV tests, so chart and table read the same kind of
// log.
class StatisticsChartTest : public CsvExportTest {
  protected:
    // Adds the header itself, so tests pass sessions alone, and an empty list still makes a valid
    // log. Both dates belong to the range.
    ChartData Chart(const QStringList& sessions, QDate from, QDate to) const {
        return ChartOfLog(Log(Header() + sessions), Context(), from, to);
    }
    QStringList On(QDate day, const QString& duration, const QString& total) const {
        return Ended(test.formats.LongDate(day), duration, total);
    }
};

TEST_F(StatisticsChartTest, DaysOverAMonthEndAndAYearEnd) {
    // The range is five days, 29 December to 2 January. The session on 3 January lies just
    // outside, so its 7 minutes and 9 dollars must appear nowhere.
    const ChartData chart = Chart(On(QDate(2025, 12, 30), " 10 min"_q, " 1.50"_q) +
                                      On(QDate(2025, 12, 31), " 1 hr 30 sec"_q, " 2"_q) +
                                      On(QDate(2025, 12, 31), " 5 min"_q, " 0.25"_q) +
                                      Interrupted(test.formats.LongDate(QDate(2026, 1, 1))) +
                                      On(QDate(2026, 1, 2), " 2 min"_q, " 0.10"_q) +
                                      On(QDate(2026, 1, 3), " 7 min"_q, " 9"_q),
                                  QDate(2025, 12, 29), QDate(2026, 1, 2));
    EXPECT_EQ(chart.step, ChartStep::Day);
    EXPECT_EQ(chart.currency, "Dollars"_q);
    ASSERT_EQ(chart.bars.size(), 5u);
    // A day without sessions still has a bar. The 31st adds two sessions: 60.5 + 5 = 65.5 minutes,
    // and 2.00 + 0.25 dollars = 2250000 millionths.
    const std::tuple<QDate, double, qint64> expected[] = {
        {QDate(2025, 12, 29), 0, 0},
        {QDate(2025, 12, 30), 10, 1500000},
        {QDate(2025, 12, 31), 65.5, 2250000},
        {QDate(2026, 1, 1), 0, 0},  // interrupted: counted, without time or charge
        {QDate(2026, 1, 2), 2, 100000},
    };
    for (size_t i = 0; i < chart.bars.size(); ++i) {
        EXPECT_EQ(chart.bars[i].first, std::get<0>(expected[i]));
        EXPECT_DOUBLE_EQ(chart.bars[i].minutes, std::get<1>(expected[i])) << i;
        EXPECT_EQ(chart.bars[i].chargeMicros, std::get<2>(expected[i])) << i;
    }
}

TEST_F(StatisticsChartTest, LongRangesGoByMonthOverTheYearEnd) {
    // From 15 October to 31 January is 109 days, too long for bars by day. The session of 1
    // February is one day too late and must be missing.
    const ChartData chart = Chart(On(QDate(2025, 10, 31), " 10 min"_q, " 1"_q) +
                                      On(QDate(2025, 11, 1), " 20 min"_q, " 2"_q) +
                                      On(QDate(2026, 1, 31), " 30 min"_q, " 3"_q) +
                                      On(QDate(2026, 2, 1), " 40 min"_q, " 4"_q),
                                  QDate(2025, 10, 15), QDate(2026, 1, 31));
    EXPECT_EQ(chart.step, ChartStep::Month);
    ASSERT_EQ(chart.bars.size(), 4u);
    // Bars start on the first of the month even though the range begins on 15 October, and
    // December keeps an empty bar.
    const std::tuple<QDate, double> expected[] = {{QDate(2025, 10, 1), 10},
                                                  {QDate(2025, 11, 1), 20},
                                                  {QDate(2025, 12, 1), 0},
                                                  {QDate(2026, 1, 1), 30}};
    for (size_t i = 0; i < chart.bars.size(); ++i) {
        EXPECT_EQ(chart.bars[i].first, std::get<0>(expected[i]));
        EXPECT_DOUBLE_EQ(chart.bars[i].minutes, std::get<1>(expected[i])) << i;
    }
    // Three months of days are still days; one more makes months.
    EXPECT_EQ(Chart({}, QDate(2026, 1, 1), QDate(2026, 4, 2)).step, ChartStep::Day);
    // With both ends counted, 1 January to 2 April is 92 days and 3 April makes 93, so the change
    // lies between those two.
    EXPECT_EQ(Chart({}, QDate(2026, 1, 1), QDate(2026, 4, 3)).step, ChartStep::Month);
    // A range whose end comes before its start gives no bars.
    EXPECT_TRUE(Chart({}, QDate(2026, 2, 1), QDate(2026, 1, 1)).bars.empty());
}

TEST_F(StatisticsChartTest, SessionsOnLineOrEndingAfterTheRangeAreLeftOut) {
    QStringList late = On(QDate(2026, 1, 1), " 10 min"_q, " 1"_q);
    // Replaces the line that ends the session, so it starts within the range but ends ten minutes
    // into the next day.
    late[1] = M(12) + "00:10:00"_q + M(26) + test.formats.LongDate(QDate(2026, 1, 2));
    const ChartData chart =
        Chart(late + QStringList{LogIn("09:00:00"_q, test.formats.LongDate(QDate(2026, 1, 1)))},
              QDate(2026, 1, 1), QDate(2026, 1, 1));
    ASSERT_EQ(chart.bars.size(), 1u);
    // The one day has its bar, but neither the 10 minutes of the late session nor the one still on
    // line may add to it.
    EXPECT_EQ(chart.bars[0].minutes, 0);
}

// A clock set back: the chart counts the sessions that the statistics count,
// by where the log holds them, each on the day it says it started.
TEST_F(StatisticsChartTest, DatesThatGoBackwardsAreCountedAsTheStatisticsCountThem) {
    const QDate from(2026, 12, 10);
    const QDate to(2026, 12, 15);
    // Counting begins at the first session dated within the range and stops at the first dated
    // after it. In between the dates do not matter, so 5 December is counted, while 13 December,
    // after the stop, is not.
    const QStringList sessions = On(QDate(2026, 12, 1), " 1 min"_q, " 0.50"_q) +  // before
                                 On(QDate(2026, 12, 10), " 10 min"_q, " 1"_q) +   // first
                                 On(QDate(2026, 12, 12), " 20 min"_q, " 2"_q) +   //
                                 On(QDate(2026, 12, 5), " 30 min"_q, " 3"_q) +    // set back
                                 On(QDate(2026, 12, 11), " 40 min"_q, " 4"_q) +   //
                                 On(QDate(2026, 12, 20), " 50 min"_q, " 5"_q) +   // ends the count
                                 On(QDate(2026, 12, 13), " 60 min"_q, " 6"_q);    // after it
    const StatisticsOutcome outcome = ComputeStatistics(
        Log(Header() + sessions),
        StatisticsContext{test.program.messages, test.formats, "Dollars"_q, QDate(2026, 12, 31)},
        StatisticsRange{test.formats.ShortDate(from), test.formats.ShortDate(to)});
    const QStringList result = outcome.text.split(QLatin1Char('\n'));
    ASSERT_GE(result.size(), 4) << outcome.text.toStdString();
    // The four counted sessions are those of 10, 12, 5 and 11 December, with charges of 1 + 2 + 3
    // + 4 = 10 dollars.
    EXPECT_TRUE(result[1].startsWith(M(166) + "4"_q + M(167))) << result[1].toStdString();
    EXPECT_EQ(result[2], M(133) + "10 Dollars"_q);

    const ChartData chart = Chart(sessions, from, to);
    // The range asked for has six days, but the chart reaches back to 5 December to show the
    // session set back to that day. That makes 11 bars, 5 to 15 December.
    ASSERT_EQ(chart.bars.size(), 11u);
    EXPECT_EQ(chart.bars.front().first, QDate(2026, 12, 5));
    EXPECT_EQ(chart.bars.back().first, to);
    double minutes = 0;
    qint64 charge = 0;
    for (size_t i = 0; i < chart.bars.size(); ++i) {
        // The days must follow one another without a gap, also in the part added before the range.
        EXPECT_EQ(chart.bars[i].first, QDate(2026, 12, 5).addDays(qint64(i)));
        minutes += chart.bars[i].minutes;
        charge += chart.bars[i].chargeMicros;
    }
    // 10 + 20 + 30 + 40 minutes, the same four sessions that the statistics count.
    EXPECT_DOUBLE_EQ(minutes, 100);
    EXPECT_EQ(charge, 10 * kAmountMicros);
    EXPECT_DOUBLE_EQ(chart.bars[0].minutes, 30);  // 5 December
    EXPECT_DOUBLE_EQ(chart.bars[8].minutes, 0);   // 13 December: after the count ended
}

}  // namespace
}  // namespace wendmark

namespace wendmark {
namespace {

// Bytes received, then bytes sent. In megabytes of 1048576 bytes they are about 12.36 and 1.08,
// shown as 12.4 and 1.1.
constexpr DataVolume kVolume{12957003, 1133210};

class DataLineReaders : public CsvExportTest {
  protected:
    // The same sessions with a data line before each total, as the end of
    // a session on a link with counters writes it.
    QStringList WithDataLines(const QStringList& lines, const QString& data) const {
        // Only ended sessions have a total line, so interrupted ones and those on line pass
        // through unchanged.
        QStringList result;
        for (const QString& line : lines) {
            if (line.startsWith(M(134))) {
                result.append(data);
            }
            result.append(line);
        }
        return result;
    }
    QStringList WithDataLines(const QStringList& lines) const {
        return WithDataLines(lines, DataLine(test.program.messages, kVolume));
    }
    StatisticsOutcome Statistics(const QStringList& lines) const {
        return ComputeStatistics(Log(lines),
                                 StatisticsContext{test.program.messages, test.formats,
                                                   QStringLiteral("Dollars"), QDate(2026, 12, 20)},
                                 StatisticsRange{});
    }
    // Builds the expected line from exact byte counts, so callers add up bytes first and the
    // rounding to megabytes happens once.
    QString VolumeLine(const DataVolume& volume) const {
        return M(kMsgDataMoved) + MegabyteText(volume.received) + " "_q + M(kMsgReceived) + ", "_q +
               MegabyteText(volume.sent) + " "_q + M(kMsgSent);
    }
};

// A log from before byte counts: the table is the one it always was, with
// two empty columns at the end of each row.
TEST_F(DataLineReaders, ALogWithoutThemGivesTheOldTableWithTwoEmptyColumns) {
    const QByteArray csv = SessionsCsv(ReadSessionRecords(Log(FourSessions(), false), Context()),
                                       test.program.messages);
    // Compared as bytes and not as parsed fields, so a change in quoting, line ends or column
    // order is noticed too.
    EXPECT_EQ(csv,
              "start,end,duration seconds,band charge,hourly charge,total,currency,interrupted,"
              "open,title,comment,bytes received,bytes sent\r\n"
              "2026-12-14T10:00:00,2026-12-14T10:30:00,3725,12.50,0.05,12.55,Dollars,no,no,"
              "\"Big, \"\"quoted\"\" one\",,,\r\n"
              "2026-12-15T10:00:00,2026-12-15T10:30:00,300,,,0.20,Dollars,no,no,,"
              "\"slow, \"\"line\"\"\",,\r\n"
              "2026-12-15T09:00:00,,,,,0.00,,yes,no,,,,\r\n"
              "2026-12-15T18:00:00,,,,,0.00,,no,yes,,,,\r\n");
}

TEST_F(DataLineReaders, CsvGivesTheExactCountsInTheLastTwoColumns) {
    const QList<QStringList> plain = Csv(Log(FourSessions()));
    // The same sessions with and without data lines, so that a difference between the tables can
    // come only from those lines.
    const QList<QStringList> rows = Csv(Log(WithDataLines(FourSessions())));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].mid(11), (QStringList{"bytes received"_q, "bytes sent"_q}));
    const QStringList counts{"12957003"_q, "1133210"_q};
    const QStringList none{QString(), QString()};
    for (qsizetype row = 0; row < rows.size(); ++row) {
        ASSERT_EQ(rows[row].size(), 13) << row;
        // Every column a script reads by its place is where it was.
        EXPECT_EQ(rows[row].mid(0, 11), plain[row].mid(0, 11)) << row;
    }
    EXPECT_EQ(rows[1].mid(11), counts);
    EXPECT_EQ(rows[2].mid(11), counts);
    EXPECT_EQ(rows[3].mid(11), none);  // interrupted
    EXPECT_EQ(rows[4].mid(11), none);  // on line
}

// A data line the readers cannot read (cut short by a power cut, edited by
// hand) gives no counts: empty columns, no volume in the statistics, never 0.
TEST_F(DataLineReaders, ADamagedLineGivesNoCountsAndAZeroLineGivesZero) {
    const QString data = M(kMsgDataLabel) + " = "_q;
    // The largest 64-bit number is still read, and one more is not a count. The megabytes in
    // brackets may be missing, but the spaces around the equals sign may not. A number with a long
    // run of leading zeros is refused although its value would fit.
    const std::pair<QString, QStringList> cases[] = {
        {data + "0 bytes received, 0 sent (0.0 MB, 0.0 MB)"_q, {"0"_q, "0"_q}},
        {data + "18446744073709551615 bytes received, 7 sent"_q, {"18446744073709551615"_q, "7"_q}},
        {data + "12957003 bytes received,"_q, {QString(), QString()}},
        {data + "12957003"_q, {QString(), QString()}},
        {data, {QString(), QString()}},
        {data + "lots bytes received, some sent"_q, {QString(), QString()}},
        {data + "18446744073709551616 bytes received, 7 sent"_q, {QString(), QString()}},
        {data + "000000000000000000000000000012 bytes received, 7 sent"_q, {QString(), QString()}},
        {M(kMsgDataLabel) + "=12 bytes received, 3 sent"_q, {QString(), QString()}},
    };
    const QStringList session = Ended(Day(12, 15), " 5 min"_q, " 0.20"_q);
    for (const auto& [line, counts] : cases) {
        const QStringList lines = WithDataLines(Header() + session, line);
        const QList<QStringList> rows = Csv(Log(lines));
        ASSERT_EQ(rows.size(), 2) << line.toStdString();
        EXPECT_EQ(rows[1].mid(11), counts) << line.toStdString();
        const QString statistics = Statistics(lines).text;
        // A count of zero is still a count, so the volume line appears for "0 bytes received" and
        // is missing only where the counts could not be read.
        EXPECT_EQ(statistics.contains(M(kMsgDataMoved)), !counts[0].isEmpty())
            << line.toStdString();
        if (counts[0].isEmpty()) {
            // The damaged line must leave no other trace: the text equals that of a log without
            // the line.
            EXPECT_EQ(statistics, Statistics(Header() + session).text) << line.toStdString();
        }
    }
}

// The statistics add the volume after what they always showed, and say so
// when some sessions of the range had no counts.
TEST_F(DataLineReaders, StatisticsShowTheVolumeAndHowManySessionsHadIt) {
    const QString plain = Statistics(FourSessions()).text;
    EXPECT_FALSE(plain.contains(M(kMsgDataMoved)));
    // Two of the four sessions have ended and hold the counts, hence twice the volume.
    EXPECT_EQ(Statistics(WithDataLines(FourSessions())).text,
              plain + "\n"_q + VolumeLine({2 * kVolume.received, 2 * kVolume.sent}));
    // Adding before rounding matters: twice the shown 12.4 would be 24.8, but the doubled bytes
    // are 24.7 MB.
    EXPECT_EQ(VolumeLine({2 * kVolume.received, 2 * kVolume.sent}),
              M(kMsgDataMoved) + "24.7 MB received, 2.2 MB sent"_q);

    // One ended session with counts, one without; the interrupted one and
    // the one on line count in neither.
    QStringList some = WithDataLines(FourSessions());
    // Takes the line from the later of the two ended sessions, so the titled one keeps its counts.
    some.removeAt(some.lastIndexOf(DataLine(test.program.messages, kVolume)));
    EXPECT_EQ(Statistics(some).text, plain + "\n"_q + VolumeLine(kVolume) + "\n1 "_q + M(kMsgOf) +
                                         " 2 "_q + M(kMsgSessionsHadCounts));

    // A block holds one data line; a second one, as a hand edit could leave,
    // is not counted again.
    QStringList twice = Header() + Ended(Day(12, 15), " 5 min"_q, " 0.20"_q);
    // Both lines go in at the same index, so the one inserted second ends up first in the block.
    // The first line counts, which is why 5 and 6 are expected.
    twice.insert(9, DataLine(test.program.messages, kVolume));
    twice.insert(9, DataLine(test.program.messages, DataVolume{5, 6}));
    EXPECT_TRUE(Statistics(twice).text.endsWith(VolumeLine({5, 6})))
        << twice.join("|"_q).toStdString();
    EXPECT_EQ(Csv(Log(twice))[1].mid(11), (QStringList{"5"_q, "6"_q}));

    // Sums too large for any link stop at the largest count.
    QStringList huge =
        WithDataLines(Header() + Ended(Day(12, 14), " 5 min"_q, " 0.20"_q) +
                          Ended(Day(12, 15), " 5 min"_q, " 0.20"_q),
                      DataLine(test.program.messages, DataVolume{~quint64(0) - 1, 1}));
    EXPECT_TRUE(Statistics(huge).text.endsWith(VolumeLine({~quint64(0), 2})));
}

// The history's details and the viewer show the line as the log holds it,
// and an edit keeps it where it is.
TEST_F(DataLineReaders, HistoryAndViewerShowTheLine) {
    const QStringList plain = FourSessions();
    const QStringList withData = WithDataLines(plain);
    // Written out in full and not built with DataLine, so a change to the text of the line in the
    // log is noticed here.
    const QString line = "Data = 12957003 bytes received, 1133210 sent (12.4 MB, 1.1 MB)"_q;
    // One line more for each of the two ended sessions.
    ASSERT_EQ(withData.size(), plain.size() + 2);

    const SessionHistoryText history(test.program.messages, Log(withData));
    const SessionHistoryText before(test.program.messages, Log(plain));
    // The lists of sessions and titles must not notice the data line; it belongs to the details
    // alone.
    EXPECT_EQ(history.SessionList(), before.SessionList());
    EXPECT_EQ(history.TitleList(), before.TitleList());
    const std::optional<SessionHistoryText::Details> details = history.SessionDetails(0);
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->text.contains(line + "\n"_q)) << details->text.toStdString();
    const std::optional<QByteArray> commented = history.WithComment(0, "fast"_q);
    ASSERT_TRUE(commented);
    // The new comment must not come between the data line and the total: the two stay next to each
    // other.
    EXPECT_TRUE(commented->contains("1133210 sent (12.4 MB, 1.1 MB)\r\n" + M(134).toLatin1() +
                                    "  12.55 Dollars\r\n"));

    const ViewerText viewer((withData.join("\r\n"_q) + "\r\n"_q).toLatin1(), test.program.messages);
    QStringList shown;
    for (qsizetype i = 0; i < viewer.LineCount(); ++i) {
        shown.append(viewer.Line(i));
    }
    // The line end after the last line must not show as an extra empty line, or the lists would
    // differ in length.
    EXPECT_EQ(shown, withData);
}

TEST_F(DataLineReaders, TheChartSumsTheVolumeOfEachDayOnlyWhereThereIsOne) {
    const QDate from(2026, 12, 14);
    const QDate to(2026, 12, 16);
    const ChartData plain = ChartOfLog(Log(FourSessions()), Context(), from, to);
    // Tells a log without counts from one whose counts are zero, which the volumes alone could
    // not.
    EXPECT_FALSE(plain.hasVolume);
    QStringList lines = WithDataLines(FourSessions());
    lines += WithDataLines(Ended(Day(12, 16), " 5 min"_q, " 0.20"_q),
                           DataLine(test.program.messages, DataVolume{100, 0}));
    // The session on line before it becomes interrupted by the next start.
    const ChartData chart = ChartOfLog(Log(lines), Context(), from, to);
    EXPECT_TRUE(chart.hasVolume);
    ASSERT_EQ(chart.bars.size(), 3u);
    EXPECT_EQ(chart.bars[0].volume, kVolume);
    // Three sessions start on 15 December, but only the ended one has counts.
    EXPECT_EQ(chart.bars[1].volume, kVolume);
    EXPECT_EQ(chart.bars[2].volume, (DataVolume{100, 0}));
    for (size_t i = 0; i < chart.bars.size(); ++i) {
        // Both charts cover the same three days, so the bars match by index. Data lines leave the
        // minutes alone, and the 5 more on the last day come from the added session.
        EXPECT_EQ(chart.bars[i].minutes, plain.bars[i].minutes + (i == 2 ? 5 : 0)) << i;
    }
}

// A data charge is part of the total only: the band and hourly columns and
// sums stay the charges they were, the totals grow by it.
TEST_F(DataLineReaders, DataChargeCountsIntoTheTotalsOnly) {
    const QStringList plain = FourSessions();
    QStringList priced = plain;
    // Finds the titled session's total by its full text. The assertion below it stops the test if
    // the text changes, since -1 is no valid index.
    const qsizetype total = priced.indexOf(M(134) + "  12.55 Dollars"_q);
    ASSERT_GE(total, 0);
    // The new total is 12.55 + 3.36 = 15.91. It is replaced before the inserts, which move the
    // total line down.
    priced[total] = M(134) + "  15.91 Dollars"_q;
    priced.insert(total, M(kMsgDataChargeLabel) + " =  3.36 Dollars"_q);
    // Inserted last at the same index, so the block reads data line, data charge, total.
    priced.insert(total, DataLine(test.program.messages, DataVolume{12957003, 1133210}));

    const QList<QStringList> rows = Csv(Log(priced));
    ASSERT_GE(rows.size(), 3);
    // Band and hourly still make 12.55; the remaining 3.36 shows in the total alone.
    EXPECT_EQ(rows[1].mid(3, 3), (QStringList{"12.50"_q, "0.05"_q, "15.91"_q}));
    EXPECT_EQ(rows[2], Csv(Log(plain))[2]);

    // Collects the lines that begin with a given message, so a single sum can be compared without
    // the volume line that the priced log adds.
    auto linesOf = [](const QString& text, int message, const MessageCatalogue& m) {
        QStringList found;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(m[message])) {
                found.append(line);
            }
        }
        return found;
    };
    const QString before = Statistics(plain).text;
    const QString after = Statistics(priced).text;
    const MessageCatalogue& m = test.program.messages;
    for (int sum : {kMsgBandCharges, kMsgHourlyCharges}) {
        EXPECT_EQ(linesOf(after, sum, m), linesOf(before, sum, m)) << after.toStdString();
        // Without this, two empty lists would count as equal and the check above would prove
        // nothing.
        EXPECT_EQ(linesOf(after, sum, m).size(), 1);
    }
    // 15.91 for the priced session and 0.20 for the commented one.
    EXPECT_EQ(linesOf(after, kMsgTotalCharges, m),
              QStringList{m[kMsgTotalCharges] + "16.11 Dollars"_q});
}

}  // namespace
}  // namespace wendmark
