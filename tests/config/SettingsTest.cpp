// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/config/Settings.h"
#include "core/platform/Profile.h"
#include "support/TempFolder.h"
#include "support/UnreadableFile.h"

#include <QDir>
#include <QFileInfo>

namespace wendmark {
namespace {

// Key names as a catalogue might give them; the loader only needs them
// to be distinct.
MessageCatalogue SettingsKeys() {
    MessageCatalogue m;
    // Message 10 names the section, so the files written by hand in these tests begin with
    // [Wendmark].
    m.Set(10, QStringLiteral("Wendmark"));
    // The numbers are what the loader asks for; the names are what stands in the file. The
    // allowance and data price keys are not set here, so those tests spell them as the file does
    // or take them from the catalogue.
    const std::pair<int, const char*> keys[] = {
        {31, "Currency"},      {32, "BandAStart"},   {33, "BandBStart"},       {164, "UnitPrice"},
        {34, "BandASeconds"},  {35, "BandBSeconds"}, {36, "Weekends"},         {38, "TimeRate"},
        {40, "LogFile"},       {41, "Connect"},      {42, "Disconnect"},       {43, "TimesUp"},
        {211, "Coin"},         {46, "Alarm"},        {48, "AlarmMinutes"},     {49, "AlarmText"},
        {19, "Countdown"},     {170, "ShowWatch"},   {183, "OnTop"},           {186, "Seconds"},
        {177, "StartMessage"}, {179, "EndMessage"},  {249, "CloseAfterAlarm"}, {266, "Dialer"}};
    for (const auto& [number, key] : keys) {
        m.Set(number, QLatin1String(key));
    }
    // The text an empty alarm message is replaced with on writing.
    m.Set(151, QStringLiteral("Time is up"));
    return m;
}

// Each test has its own folder and works mostly on one settings file in it, written by hand or by
// WriteSettingsFile and read back by LoadSettings.
class SettingsFileTest : public ::testing::Test {
  protected:
    QString Cfg() const { return folder.file(QStringLiteral("office.cfg")); }
    // Reads one value straight from the file, past LoadSettings and its conversions. The "?" tells
    // a missing key from one stored empty.
    QString Stored(const char* key) const {
        return ReadProfileText(Cfg(), QStringLiteral("Wendmark"), QLatin1String(key),
                               QStringLiteral("?"));
    }

    TempFolder folder;
    MessageCatalogue messages = SettingsKeys();
    // Built from the messages and the folder, so it has to stay declared after them.
    SettingsContext context{messages, QStringLiteral(":"), folder.path()};
};

TEST_F(SettingsFileTest, EmptyFileGivesReadDefaultsAndLeavesFlagsOff) {
    // A file without the section is no failure: the load succeeds and fills in read defaults.
    // These are not the reset values, since the action at time's up is 0 here and 1 after
    // ResetSettings.
    folder.Write(QStringLiteral("office.cfg"), "");
    SettingsRecord s;
    EXPECT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.CurrencyName, QStringLiteral("Dollars"));
    EXPECT_EQ(s.BandAStart, QStringLiteral("0:00"));
    EXPECT_EQ(s.UnitPrice, QStringLiteral("0.00"));
    EXPECT_EQ(s.BandASecondsPerUnit, QStringLiteral("0.00"));
    EXPECT_EQ(s.LogFilePath, folder.file(QStringLiteral("wendmark.log")));
    EXPECT_EQ(s.ConnectSound, QString());
    EXPECT_EQ(s.AlarmMinutes, 30);
    EXPECT_EQ(s.AlarmText, QStringLiteral("Time's Up !!!"));
    EXPECT_EQ(s.MessageSeconds, 30);
    // One sum for seven flags: it is 0 when none of them has been switched on.
    EXPECT_EQ(s.AlarmEnabled + s.ShowWatch + s.WatchOnTop + s.WatchSeconds + s.StartMessage +
                  s.EndMessage + s.TimesUpAction,
              0);
    EXPECT_FALSE(s.WeekendsAtBandB);
}

TEST_F(SettingsFileTest, ValueFormsAreRead) {
    // Section and key names match in any case, as [WENDMARK] and showwatch show. Flags know the
    // words True and False, so Alarm=1 does not switch the alarm on.
    folder.Write(QStringLiteral("office.cfg"),
                 "[WENDMARK]\r\nshowwatch=True\r\nOnTop=yes\r\nSeconds=False\r\n"
                 "AlarmMinutes= 45\r\nCountdown=-120\r\nWeekends=True\r\nAlarm=1\r\n");
    SettingsRecord s;
    // Both flags start at 1, so that "yes", which leaves its flag alone, can be told from "False",
    // which clears it.
    s.WatchOnTop = 1;
    s.WatchSeconds = 1;
    EXPECT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.ShowWatch, 1);
    EXPECT_EQ(s.WatchOnTop, 1) << "a value other than True or False keeps the flag";
    EXPECT_EQ(s.WatchSeconds, 0);
    EXPECT_EQ(s.AlarmEnabled, 0);
    EXPECT_EQ(s.AlarmMinutes, 45);
    EXPECT_EQ(s.MessageSeconds, -120);
    EXPECT_TRUE(s.WeekendsAtBandB);
}

TEST_F(SettingsFileTest, WholeNumbersRoundHalfToEvenAndOutOfRangeKeepsTheValue) {
    // 2.5 lies halfway and goes to the even neighbour, 2 and not 3. 40000 is past 32767, the
    // largest value of a signed sixteen-bit number, so the field is not changed.
    folder.Write(QStringLiteral("office.cfg"),
                 "[Wendmark]\r\nAlarmMinutes=2.5\r\nCountdown=40000\r\n");
    SettingsRecord s;
    // A value that is not the default of 30, to show that the old one is kept and not replaced by
    // the default.
    s.MessageSeconds = 12;
    EXPECT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.AlarmMinutes, 2);
    EXPECT_EQ(s.MessageSeconds, 12);
}

TEST_F(SettingsFileTest, ResetThenWriteThenLoadGivesTheSameRecord) {
    SettingsRecord saved;
    saved.DialerType = QStringLiteral("Trumpet Winsock");
    ResetSettings(saved, folder.path());
    // Stored incomplete on purpose: writing turns "8" into "8:00", which is what the load then
    // gives.
    saved.BandAStart = QStringLiteral("8");
    saved.BandBStart = QStringLiteral("18:00");
    saved.UnitPrice = QStringLiteral("0.15");
    saved.BandASecondsPerUnit = QStringLiteral("90");
    saved.BandBSecondsPerUnit = QStringLiteral("180");
    saved.WeekendsAtBandB = true;
    saved.AlarmMinutes = 45;
    saved.WatchOnTop = 0;
    ASSERT_TRUE(WriteSettingsFile(saved, Cfg(), context));
    EXPECT_EQ(Stored("BandAStart"), QStringLiteral("8:00"));
    EXPECT_EQ(Stored("AlarmMinutes"), QStringLiteral("45"));
    // The raw bytes show the blank in the sign's place before 45, which Stored does not return
    // because reading the value drops it.
    EXPECT_TRUE(folder.Read(QStringLiteral("office.cfg")).contains("AlarmMinutes= 45\r\n"));
    EXPECT_TRUE(folder.Read(QStringLiteral("office.cfg")).contains("OnTop=False\r\n"));

    // A fresh record, so that a value the file failed to carry cannot pass by being there already.
    SettingsRecord loaded;
    EXPECT_TRUE(LoadSettings(loaded, Cfg(), context));
    EXPECT_EQ(loaded.BandAStart, QStringLiteral("8:00"));
    EXPECT_EQ(loaded.BandBStart, saved.BandBStart);
    EXPECT_EQ(loaded.UnitPrice, saved.UnitPrice);
    EXPECT_EQ(loaded.LogFilePath, saved.LogFilePath);
    EXPECT_EQ(loaded.CoinSound, QStringLiteral("coin.wav"));
    EXPECT_EQ(loaded.AlarmEnabled, 1);
    EXPECT_EQ(loaded.AlarmMinutes, 45);
    EXPECT_EQ(loaded.MessageSeconds, 30);
    EXPECT_EQ(loaded.ShowWatch, 1);
    EXPECT_EQ(loaded.WatchOnTop, 0);
    EXPECT_EQ(loaded.TimesUpAction, 1);
    EXPECT_TRUE(loaded.WeekendsAtBandB);
    EXPECT_EQ(loaded.DialerType, saved.DialerType);
    // The rates are derived on load: 0.15 per 90 s is 6.00 an hour.
    EXPECT_EQ(loaded.BandAHourlyRate.toDouble(), 6.0);
    // The band starts are also held as hours in numbers, worked out during the load: "8:00" is 8.0
    // and "18:00" is 18.0.
    EXPECT_EQ(loaded.Boundaries.A0, 8.0);
    EXPECT_EQ(loaded.Boundaries.A1, 18.0);
}

// No allowance by default, so nothing of it shows; allowances of today reach
// past the sixteen bits of the other whole numbers.
TEST_F(SettingsFileTest, TheDataAllowanceIsReadAndWrittenByTheSameRules) {
    folder.Write(QStringLiteral("office.cfg"), "");
    SettingsRecord defaults;
    // Set to something other than 1, so that the check shows a missing day is put back to the 1st
    // and not merely left alone.
    defaults.BillingDay = 7;
    ASSERT_TRUE(LoadSettings(defaults, Cfg(), context));
    EXPECT_EQ(defaults.AllowanceMegabytes, 0);
    EXPECT_EQ(defaults.BillingDay, 1);
    EXPECT_EQ(defaults.AllowanceAlarmPercent, 0);

    SettingsRecord saved;
    ResetSettings(saved, folder.path());
    // Well past 32767, the limit that makes the other whole numbers keep their old value.
    saved.AllowanceMegabytes = 102400;
    saved.BillingDay = 31;
    saved.AllowanceAlarmPercent = 80;
    ASSERT_TRUE(WriteSettingsFile(saved, Cfg(), context));
    const QByteArray file = folder.Read(QStringLiteral("office.cfg"));
    EXPECT_TRUE(file.contains("Allowance MB= 102400\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("Billing day= 31\r\n"));
    EXPECT_TRUE(file.contains("Allowance alarm percent= 80\r\n"));
    SettingsRecord loaded;
    ASSERT_TRUE(LoadSettings(loaded, Cfg(), context));
    EXPECT_EQ(loaded.AllowanceMegabytes, 102400);
    EXPECT_EQ(loaded.BillingDay, 31);
    EXPECT_EQ(loaded.AllowanceAlarmPercent, 80);

    // A count below 0 or past any allowance keeps the value, as other whole
    // numbers out of range do.
    folder.Write(QStringLiteral("office.cfg"),
                 "[Wendmark]\r\nAllowance MB=-5\r\nBilling day=15.4\r\n");
    // The same record is loaded again on purpose: the 102400 from the load before has to outlast
    // the -5, while the day changes from 31 to 15.
    ASSERT_TRUE(LoadSettings(loaded, Cfg(), context));
    EXPECT_EQ(loaded.AllowanceMegabytes, 102400);
    EXPECT_EQ(loaded.BillingDay, 15);
    // Too large for an int, so it has to be refused while it is read, and not wrap round into some
    // smaller allowance.
    folder.Write(QStringLiteral("office.cfg"), "[Wendmark]\r\nAllowance MB=999999999999\r\n");
    ASSERT_TRUE(LoadSettings(loaded, Cfg(), context));
    EXPECT_EQ(loaded.AllowanceMegabytes, 102400);
}

TEST_F(SettingsFileTest, AlarmSwitchedOffForgetsItsMinutesAndText) {
    SettingsRecord saved;
    ResetSettings(saved, folder.path());
    saved.AlarmEnabled = 0;
    // The empty text is filled from message 151 during the write, and in the caller's record too,
    // so writing is not free of side effects on what it is given.
    saved.AlarmText.clear();
    ASSERT_TRUE(WriteSettingsFile(saved, Cfg(), context));
    EXPECT_EQ(saved.AlarmText, QStringLiteral("Time is up"));
    SettingsRecord loaded;
    // Starts switched on, so the 0 below has to come from the False in the file.
    loaded.AlarmEnabled = 1;
    EXPECT_TRUE(LoadSettings(loaded, Cfg(), context));
    EXPECT_EQ(loaded.AlarmEnabled, 0);
    // 0 minutes and no text, where a file without these keys gives 30 and "Time's Up !!!". An
    // alarm that is off must not pick up those defaults.
    EXPECT_EQ(loaded.AlarmMinutes, 0);
    EXPECT_EQ(loaded.AlarmText, QString());
}

TEST_F(SettingsFileTest, WritingKeepsForeignLinesAndFailsOnAFolder) {
    folder.Write(QStringLiteral("office.cfg"), "; my tariff\r\n[Other]\r\nx=1\r\n");
    SettingsRecord s;
    ResetSettings(s, folder.path());
    ASSERT_TRUE(WriteSettingsFile(s, Cfg(), context));
    const QByteArray text = folder.Read(QStringLiteral("office.cfg"));
    // Comments and other sections stay in front, byte for byte, with the program's own section
    // added after them.
    EXPECT_TRUE(text.startsWith("; my tariff\r\n[Other]\r\nx=1\r\n"));
    QDir(folder.path()).mkdir(QStringLiteral("dir.cfg"));
    // A folder at the file's path cannot be replaced by a file, and the failure comes back as
    // false.
    EXPECT_FALSE(WriteSettingsFile(s, folder.file(QStringLiteral("dir.cfg")), context));
}

TEST_F(SettingsFileTest, AFileThatIsThereButCannotBeReadIsSaidSo) {
    SettingsRecord s;
    // A missing file counts as an empty one and loads; false is kept for something that is there
    // but cannot be read, so that a caller can tell a first start from trouble.
    EXPECT_TRUE(LoadSettings(s, folder.file(QStringLiteral("missing.cfg")), context));
    folder.Write(QStringLiteral("office.cfg"), "[Wendmark]\r\nUnitPrice=0.15\r\n");
    EXPECT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.UnitPrice, QStringLiteral("0.15"));
    ASSERT_TRUE(MakeUnreadableFile(Cfg()));
    EXPECT_FALSE(LoadSettings(s, Cfg(), context));
    // A folder of that name is there but is no readable file, so it is reported like the
    // unreadable file above.
    QDir(folder.path()).mkdir(QStringLiteral("dir.cfg"));
    EXPECT_FALSE(LoadSettings(s, folder.file(QStringLiteral("dir.cfg")), context));
}

// Paths come back whole, however long; plain texts keep the limit of 254
// characters, alike when written and when read, so they come back as saved.
TEST_F(SettingsFileTest, PathsAreNeverCutAndTextsComeBackAsSaved) {
    SettingsRecord s;
    ResetSettings(s, folder.path());
    // The folder is not created; its long name just takes both paths past 254 characters, and
    // neither writing nor loading a path asks for the folder to exist.
    const QString longFolder = folder.path() + QLatin1Char('/') + QString(256, QLatin1Char('l'));
    s.LogFilePath = longFolder + QStringLiteral("/wendmark.log");
    // Letters outside ASCII have to come through the file unchanged as well.
    s.ConnectSound = longFolder + QString::fromUtf8("/łączę.wav");
    s.CurrencyName = QString(300, QLatin1Char('c'));
    ASSERT_TRUE(WriteSettingsFile(s, Cfg(), context));
    SettingsRecord loaded;
    ASSERT_TRUE(LoadSettings(loaded, Cfg(), context));
    EXPECT_EQ(loaded.LogFilePath, s.LogFilePath);
    EXPECT_EQ(loaded.ConnectSound, s.ConnectSound);
    // 300 letters come back as 254, and the check on the stored value shows the cut was made on
    // writing, so a second save changes nothing.
    EXPECT_EQ(loaded.CurrencyName, QString(254, QLatin1Char('c')));
    EXPECT_EQ(Stored("Currency"), loaded.CurrencyName);
}

TEST_F(SettingsFileTest, ASymlinkedFileIsSavedIntoItsTarget) {
    QDir().mkpath(folder.file(QStringLiteral("dotfiles")));
    folder.Write(QStringLiteral("dotfiles/office.cfg"), "; mine\r\n");
    // The link takes the place of the settings file, so the save goes through it.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("dotfiles/office.cfg")), Cfg()));
    SettingsRecord s;
    ResetSettings(s, folder.path());
    s.CurrencyName = QStringLiteral("Euro");
    ASSERT_TRUE(WriteSettingsFile(s, Cfg(), context));
    // Writing a new file and renaming it over the path would replace the link by a plain file and
    // leave the target as it was. This check and the next rule out both.
    EXPECT_TRUE(QFileInfo(Cfg()).isSymLink());
    EXPECT_TRUE(folder.Read(QStringLiteral("dotfiles/office.cfg")).contains("Currency=Euro"));
}

TEST(SettingsValueForms, WholeNumbersAndTimes) {
    // Numbers from 0 up get a blank where the minus sign would stand, so they are as wide as
    // negative ones with the same digits.
    EXPECT_EQ(SignedNumberText(30), QStringLiteral(" 30"));
    EXPECT_EQ(SignedNumberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(-120), QStringLiteral("-120"));
    // A bare hour gets the separator and two zeros; a time that already has its minutes is
    // returned as it is.
    EXPECT_EQ(CompleteTimeText(QStringLiteral("8"), QStringLiteral(":")), QStringLiteral("8:00"));
    EXPECT_EQ(CompleteTimeText(QStringLiteral("8.30"), QStringLiteral(".")),
              QStringLiteral("8.30"));
}

// A dialog that stored amounts as typed left "0,15" in files, which read
// as nothing; it is the amount meant, and is written back with a point.
TEST_F(SettingsFileTest, AmountsStoredWithADecimalCommaReadAsMeantAndAreWrittenWithAPoint) {
    folder.Write(QStringLiteral("office.cfg"),
                 "[Wendmark]\r\nUnitPrice=0,15\r\nTimeRate=1,5\r\nBandASeconds=90\r\n");
    SettingsRecord s;
    EXPECT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.UnitPrice, QStringLiteral("0.15"));
    EXPECT_EQ(s.TimeRate, QStringLiteral("1.5"));
    // The rate shows that the comma was understood: 3600 / 90 = 40 units at 0.15 make 6.00. Read
    // as nothing, the price would have given 0.
    EXPECT_EQ(s.BandAHourlyRate, QStringLiteral("6.00"));
    // Writing turns a comma into a point by itself, so a record filled with a local amount still
    // gives a file that reads the same anywhere.
    s.UnitPrice = QStringLiteral("0,20");
    ASSERT_TRUE(WriteSettingsFile(s, Cfg(), context));
    EXPECT_EQ(Stored("UnitPrice"), QStringLiteral("0.20"));
    EXPECT_EQ(Stored("TimeRate"), QStringLiteral("1.5"));
}

// The price of data is read and written by the rules of every amount and
// flag; a file from before it had the price prices no data.
TEST_F(SettingsFileTest, DataPriceReadsAsAnAmountAndItsChoiceAsAFlag) {
    folder.Write(QStringLiteral("office.cfg"), "[Wendmark]\r\nUnitPrice=0.15\r\n");
    SettingsRecord s;
    ASSERT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.DataPrice, QStringLiteral("0.00"));
    EXPECT_FALSE(s.DataPriceReceivedOnly);

    // The key names are taken from the catalogue by number, so the hand-written file uses the
    // names the loader looks for.
    const QByteArray price = messages[kMsgDataPriceKey].toUtf8();
    const QByteArray choice = messages[kMsgDataReceivedOnlyKey].toUtf8();
    folder.Write(QStringLiteral("office.cfg"),
                 "[Wendmark]\r\n" + price + "=0,25\r\n" + choice + "=True\r\n");
    ASSERT_TRUE(LoadSettings(s, Cfg(), context));
    EXPECT_EQ(s.DataPrice, QStringLiteral("0.25"));
    EXPECT_TRUE(s.DataPriceReceivedOnly);

    // Both values differ from those just loaded, so the file has to change in both places for the
    // checks to hold.
    s.DataPrice = QStringLiteral("1,5");
    s.DataPriceReceivedOnly = false;
    ASSERT_TRUE(WriteSettingsFile(s, Cfg(), context));
    EXPECT_EQ(Stored(price.constData()), QStringLiteral("1.5"));
    EXPECT_EQ(Stored(choice.constData()), QStringLiteral("False"));
    SettingsRecord back;
    ASSERT_TRUE(LoadSettings(back, Cfg(), context));
    EXPECT_EQ(back.DataPrice, QStringLiteral("1.5"));
    EXPECT_FALSE(back.DataPriceReceivedOnly);

    // The record still holds 1.5 at this point, so the reset has to overwrite it.
    ResetSettings(back, folder.path());
    EXPECT_EQ(back.DataPrice, QStringLiteral("0.00"));
    EXPECT_FALSE(back.DataPriceReceivedOnly);
}

// A file moves between locales: fi_FI writes times with ".", C and de_DE
// with ":". Each reader takes both and shows its own; the file gets ":".
TEST_F(SettingsFileTest, BandStartsReadTheSameInEveryLocaleAndAreStoredWithAColon) {
    // One stored start read under one locale's separator: the hours it stands for, the text held
    // in the record and the text written back.
    struct Case {
        const char* stored;
        const char* separator;  // the reader's locale's
        double hours;
        const char* held;
        const char* file;  // as written back
    };
    // Half past eight is 8.5 hours, not 8.3, however it is written. A bare "8" is held as it
    // stands and completed on writing. With no separator from the locale, ":" is used, so 18.30 is
    // held as 18:30.
    const Case cases[] = {
        {"8.30", ":", 8.5, "8:30", "8:30"},    {"8.30", ".", 8.5, "8.30", "8:30"},
        {"8:30", ":", 8.5, "8:30", "8:30"},    {"8:30", ".", 8.5, "8.30", "8:30"},
        {"8", ".", 8.0, "8", "8:00"},          {"18h30", "h", 18.5, "18h30", "18:30"},
        {"18.30", "", 18.5, "18:30", "18:30"},
    };
    for (const Case& c : cases) {
        const QString separator = QString::fromLatin1(c.separator);
        // The second start is a bare 20 in every case, so the last check shows it too is completed
        // with a colon, whatever the separator.
        folder.Write(QStringLiteral("office.cfg"),
                     QByteArray("[Wendmark]\r\nBandAStart=") + c.stored + "\r\nBandBStart=20\r\n");
        // Takes the place of the fixture's context, whose separator is fixed at ":".
        const SettingsContext local{messages, separator, folder.path()};
        SettingsRecord s;
        EXPECT_TRUE(LoadSettings(s, Cfg(), local));
        EXPECT_DOUBLE_EQ(s.Boundaries.A0, c.hours) << c.stored << " with " << c.separator;
        EXPECT_EQ(s.BandAStart, QLatin1String(c.held)) << c.stored << " with " << c.separator;
        ASSERT_TRUE(WriteSettingsFile(s, Cfg(), local));
        EXPECT_EQ(Stored("BandAStart"), QLatin1String(c.file))
            << c.stored << " with " << c.separator;
        EXPECT_EQ(Stored("BandBStart"), QStringLiteral("20:00"));
    }
}

}  // namespace
}  // namespace wendmark
