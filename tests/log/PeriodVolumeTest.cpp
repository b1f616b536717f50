// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

#include "TestProgram.h"
#include "core/common/SessionTimes.h"
#include "core/log/LogFormat.h"
#include "core/log/PeriodVolume.h"
#include "core/log/SessionLog.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

constexpr quint64 kMegabyte = 1048576;

QDate D(int year, int month, int day) {
    return QDate(year, month, day);
}

struct BoundsCase {
    QDate today;
    int billingDay;
    BillingPeriod expected;
};

TEST(BillingPeriod, BeginsOnTheBillingDayOrTheMonthsLastDay) {
    const BoundsCase cases[] = {
        {D(2028, 2, 10), 1, {D(2028, 2, 1), D(2028, 3, 1)}},
        {D(2028, 2, 10), 15, {D(2028, 1, 15), D(2028, 2, 15)}},
        {D(2028, 2, 15), 15, {D(2028, 2, 15), D(2028, 3, 15)}},  // the day itself
        {D(2027, 2, 14), 15, {D(2027, 1, 15), D(2027, 2, 15)}},
        // 31 in February: its last day, the 29th in a leap year.
        {D(2028, 2, 28), 31, {D(2028, 1, 31), D(2028, 2, 29)}},
        {D(2028, 2, 29), 31, {D(2028, 2, 29), D(2028, 3, 31)}},
        {D(2027, 2, 27), 31, {D(2027, 1, 31), D(2027, 2, 28)}},
        {D(2027, 2, 28), 31, {D(2027, 2, 28), D(2027, 3, 31)}},
        {D(2027, 3, 30), 31, {D(2027, 2, 28), D(2027, 3, 31)}},
        {D(2027, 4, 30), 31, {D(2027, 4, 30), D(2027, 5, 31)}},
        // Across the year's end.
        {D(2026, 12, 31), 31, {D(2026, 12, 31), D(2027, 1, 31)}},
        {D(2027, 1, 1), 1, {D(2027, 1, 1), D(2027, 2, 1)}},
        {D(2027, 1, 14), 15, {D(2026, 12, 15), D(2027, 1, 15)}},
        // A day that is no day of a month counts as the 1st.
        {D(2027, 5, 9), 0, {D(2027, 5, 1), D(2027, 6, 1)}},
        {D(2027, 5, 9), 40, {D(2027, 5, 1), D(2027, 6, 1)}},
    };
    for (const BoundsCase& c : cases) {
        const BillingPeriod period = PeriodAround(c.today, c.billingDay);
        EXPECT_EQ(period.start, c.expected.start)
            << c.today.toString().toStdString() << " " << c.billingDay;
        EXPECT_EQ(period.end, c.expected.end)
            << c.today.toString().toStdString() << " " << c.billingDay;
    }
}

TEST(AllowanceText, SaysWhatIsLeftOrHowMuchIsOverNeverANegativeLeft) {
    const MessageCatalogue messages = ShippedCatalogue();
    const std::pair<quint64, const char*> cases[] = {
        {quint64(312.4 * kMegabyte), "312.4 MB of 1024 MB used, 711.6 MB left"},
        {0, "0.0 MB of 1024 MB used, 1024.0 MB left"},
        {1024 * kMegabyte, "1024.0 MB of 1024 MB used, 0.0 MB left"},
        {1100 * kMegabyte, "1100.0 MB of 1024 MB used, 76.0 MB over"},
    };
    for (const auto& [used, text] : cases) {
        EXPECT_EQ(AllowanceText(used, 1024, messages), QString::fromUtf8(text));
    }
}

// A log written the way sessions write it, in the writer's locale.
class PeriodLogTest : public ::testing::Test {
  protected:
    explicit PeriodLogTest(const QLocale& locale = QLocale::c()) : writer(locale) {
        writer.program.settings.LogFilePath = Path();
        writer.program.messages = ShippedCatalogue();
    }
    QString Path() const { return folder.file(QStringLiteral("wendmark.log")); }

    // A session of `minutes` from `start`, with a data line when its bytes
    // are known.
    void Session(const QDateTime& start, int minutes, std::optional<quint64> megabytes) {
        SessionLog log(LogContextOf(writer.program));
        const LocaleFormats& formats = writer.formats;
        ASSERT_EQ(log.PrepareSessionStart(), LogOutcome::Done);
        ASSERT_EQ(
            log.AppendLogInLine(TimeText(start.time(), formats), formats.LongDate(start.date())),
            LogOutcome::Done);
        LogInStart read;
        ASSERT_EQ(log.CheckOpenSession(&read), LogOutcome::Done);
        std::optional<DataVolume> volume;
        if (megabytes) {
            volume = DataVolume{*megabytes * kMegabyte - 1000, 1000};
        }
        ASSERT_EQ(log.AppendSessionEnd(start.addSecs(minutes * 60), minutes * 60, 0.0,
                                       QStringLiteral("0"), volume),
                  LogOutcome::Done);
    }
    void Session(QDate day, QTime at, int minutes, std::optional<quint64> megabytes) {
        Session(QDateTime(day, at), minutes, megabytes);
    }
    void Append(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }

    // What the period that holds `today` has used, in megabytes, as a
    // reader in the C locale reads it.
    quint64 UsedOn(QDate today, int billingDay) const {
        const PeriodLogContext context{writer.program.messages, reader};
        quint64 bytes = 0;
        FileError error;
        EXPECT_TRUE(
            ReadPeriodBytes(Path(), PeriodAround(today, billingDay), context, &bytes, &error));
        EXPECT_EQ(bytes % kMegabyte, 0u);
        return bytes / kMegabyte;
    }

    TempFolder folder;
    testing::TestProgram writer;
    LocaleFormats reader{QLocale::c()};
};

// A session counts wholly in the period its log-in line falls in: one that
// runs over midnight into the billing day is the old period's; one that
// begins at 00:00:00 on it is the new one's.
TEST_F(PeriodLogTest, SessionsCountInThePeriodTheyStartedIn) {
    Session(D(2027, 1, 10), QTime(9, 0), 30, 100);
    Session(D(2027, 1, 14), QTime(23, 50), 30, 20);  // ends on the 15th
    Session(D(2027, 1, 15), QTime(0, 0), 10, 3);
    Session(D(2027, 1, 15), QTime(12, 0), 10, std::nullopt);  // no counters read
    Session(D(2027, 1, 20), QTime(18, 0), 60, 400);
    EXPECT_EQ(UsedOn(D(2027, 1, 25), 15), 403u);
    EXPECT_EQ(UsedOn(D(2027, 1, 15), 15), 403u) << "from 00:00 of the billing day";
    EXPECT_EQ(UsedOn(D(2027, 1, 14), 15), 120u);
    EXPECT_EQ(UsedOn(D(2027, 1, 25), 1), 523u);
    EXPECT_EQ(UsedOn(D(2027, 2, 1), 1), 0u) << "a new period has used nothing yet";
}

TEST_F(PeriodLogTest, NoLogYetHasUsedNothingAndAnUnreadableOneIsSaidSo) {
    EXPECT_EQ(UsedOn(D(2027, 1, 25), 1), 0u);
    QDir().mkdir(Path());
    quint64 bytes = 7;
    FileError error;
    const PeriodLogContext context{writer.program.messages, reader};
    EXPECT_FALSE(ReadPeriodBytes(Path(), PeriodAround(D(2027, 1, 25), 1), context, &bytes, &error));
    EXPECT_EQ(error.path, Path());
}

// The clock set back to January after sessions of February were logged: the
// February ones are another period's and do not end the reading either.
// Read in log order, as the statistics count, the January session after
// them ends February's reading.
TEST_F(PeriodLogTest, AClockThatJumpedBackLeavesOutSessionsOfALaterPeriod) {
    Session(D(2027, 1, 5), QTime(10, 0), 30, 7);
    Session(D(2027, 2, 2), QTime(10, 0), 30, 50);
    Session(D(2027, 1, 30), QTime(10, 0), 30, 11);
    EXPECT_EQ(UsedOn(D(2027, 1, 30), 1), 18u);
    EXPECT_EQ(UsedOn(D(2027, 2, 3), 1), 0u);
}

// Nothing before the last session that began before the period is read: a
// damaged block there, or a session dated into the period by a clock that
// went wrong, counts for nothing.
TEST_F(PeriodLogTest, TheLogIsReadOnlyBackToThePeriodsStart) {
    Session(D(2027, 1, 20), QTime(10, 0), 30, 900);
    Append("Logged in at 10:0\xff\xfe garbage\r\nData = 99999 bytes\r\n\r\n");
    Session(D(2026, 12, 31), QTime(22, 0), 30, 5);
    Session(D(2027, 1, 3), QTime(8, 0), 30, 6);
    EXPECT_EQ(UsedOn(D(2027, 1, 25), 1), 6u);
}

// Many sessions before the period, and a period whose first session lies
// far beyond the first piece read from the end: the reading goes back far
// enough, however the pieces fall.
TEST_F(PeriodLogTest, APeriodLongerThanTheFirstPieceIsReadWhole) {
    const MessageCatalogue& m = writer.program.messages;
    QByteArray log = "Wendmark -  log\r\n\r\nSessions\r\n\r\n----\r\n\r\n";
    quint64 inDecember = 0;
    qsizetype decemberBegins = -1;
    QDateTime at(D(2026, 11, 1), QTime(8, 0));
    for (int i = 0; i < 1000; ++i, at = at.addSecs(3 * 3600)) {
        const QString on = m[26] + writer.formats.LongDate(at.date());
        const QStringList block = {m[13] + TimeText(at.time(), writer.formats) + on,
                                   m[12] + TimeText(at.time(), writer.formats) + on,
                                   m[27] + QStringLiteral(" = "),
                                   DataLine(m, {kMegabyte - 1, 1}),
                                   m[134] + QStringLiteral(" 0 Dollars"),
                                   QString()};
        if (at.date().month() == 12 && decemberBegins < 0) {
            decemberBegins = log.size();
        }
        log += block.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        inDecember += at.date().month() == 12 ? 1 : 0;
    }
    folder.Write(QStringLiteral("wendmark.log"), log);
    ASSERT_GT(log.size() - decemberBegins, 2 * 64 * 1024) << "December reaches past two pieces";
    EXPECT_EQ(UsedOn(D(2026, 12, 20), 1), inDecember);
    EXPECT_EQ(UsedOn(D(2026, 11, 20), 1), 238u);
}

class GermanLogTest : public PeriodLogTest {
  protected:
    GermanLogTest() : PeriodLogTest(QLocale(QLocale::German, QLocale::Germany)) {}
};

// The desktop writes in de_DE; pppd's hook and cron read in C.
TEST_F(GermanLogTest, ALogWrittenInGermanIsReadInC) {
    Session(D(2027, 3, 14), QTime(9, 0), 30, 40);
    Session(D(2027, 3, 15), QTime(9, 0), 30, 2);
    ASSERT_TRUE(folder.Read(QStringLiteral("wendmark.log")).contains("M\xe4rz"));
    EXPECT_EQ(UsedOn(D(2027, 3, 20), 15), 2u);
    EXPECT_EQ(UsedOn(D(2027, 3, 14), 15), 40u);
}

}  // namespace
}  // namespace wendmark
