// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>

#include "core/common/Messages.h"
#include "core/config/CollectDialog.h"
#include "core/config/FieldRules.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Pins the rules that turn typed text into settings: how an arrow steps a number, a time or an
// amount, how a field is completed when it is left, and how CollectDialog carries a DialogFields
// into a SettingsRecord. Strings go in and come out, so no window is needed, and a folder on disk
// is used just for the sound names. The collect tests share a fixture whose record and fields live
// through the test, so a second Collect starts from what the first one left. SpinCase holds its
// call as a function, which lets one table mix spin rules with different arguments.
struct SpinCase {
    const char* name;
    std::function<QString()> spin;
    const char* expected;
};

// Passed wherever a case does not test another separator; the two cases with "." show that the
// result takes the separator given, whichever one was typed.
const QString kColon = QStringLiteral(":");

QString S(const char* text) {
    return QString::fromUtf8(text);
}

TEST(SpinRules, EveryArrowStopsOrWrapsWhereItShould) {
    // Whole numbers stop at their ends: 998 + 2 gives 999, and 1200 comes down to 999 even on an
    // up step. Each part of a time wraps without touching the other, so 8:00 down a minute is
    // 8:59. Text that cannot be read counts as zero, so "ten" up gives 1. Amounts keep extra
    // digits, 0.125 becoming 0.135. An hourly rate that a whole step takes below 1 falls to 0.00,
    // so 1.50 does not become 0.50, while a step of 0.01 gives 1.49.
    const SpinCase cases[] = {
        {"whole 999 up stays", [] { return SpinWhole(S("999"), 1, 0, 999); }, "999"},
        {"whole 0 down stays", [] { return SpinWhole(S("0"), -1, 0, 999); }, "0"},
        {"whole with sign blank", [] { return SpinWhole(S(" 30"), 1, 0, 999); }, "31"},
        {"whole not a number", [] { return SpinWhole(S("ten"), 1, 0, 999); }, "1"},
        {"seconds stop at 999", [] { return SpinWhole(S("998"), 2, 0, kMostInWholeField); }, "999"},
        {"seconds above 999 come down",
         [] { return SpinWhole(S("1200"), 1, 0, kMostInWholeField); }, "999"},
        {"hour of a long time", [] { return SpinTime(S("123:45"), TimePart::Hour, 1, kColon); },
         "0:45"},
        {"minute 10:59 up wraps", [] { return SpinTime(S("10:59"), TimePart::Minute, 1, kColon); },
         "10:00"},
        {"minute 8:00 down wraps", [] { return SpinTime(S("8:00"), TimePart::Minute, -1, kColon); },
         "8:59"},
        {"hour 0:30 down wraps", [] { return SpinTime(S("0:30"), TimePart::Hour, -1, kColon); },
         "23:30"},
        {"hour 23:15 up wraps", [] { return SpinTime(S("23:15"), TimePart::Hour, 1, kColon); },
         "0:15"},
        {"hour leading zero", [] { return SpinTime(S("05:30"), TimePart::Hour, -1, kColon); },
         "4:30"},
        {"one-digit minute padded", [] { return SpinTime(S("7:5"), TimePart::Minute, 1, kColon); },
         "7:06"},
        {"time not a time", [] { return SpinTime(S("abc"), TimePart::Hour, 1, kColon); }, "1:00"},
        {"other separator", [] { return SpinTime(S("9.45"), TimePart::Hour, 1, S(".")); }, "10.45"},
        {"price 0.00 down stays", [] { return SpinMoney(S("0.00"), -0.01, MoneyKind::Price); },
         "0.00"},
        {"price 0.5 down to 0", [] { return SpinMoney(S("0.5"), -1.0, MoneyKind::Price); }, "0.00"},
        {"price tenths add up", [] { return SpinMoney(S("0.29"), 0.01, MoneyKind::Price); },
         "0.30"},
        {"price keeps more digits", [] { return SpinMoney(S("0.125"), 0.01, MoneyKind::Price); },
         "0.135"},
        {"price up from nothing", [] { return SpinMoney(S(""), 1.0, MoneyKind::Price); }, "1.00"},
        {"price with a comma", [] { return SpinMoney(S("0,15"), 0.01, MoneyKind::Price); }, "0.16"},
        {"time typed with a colon in fi_FI",
         [] { return SpinTime(S("8:30"), TimePart::Minute, 1, S(".")); }, "8.31"},
        {"time typed with a point in C",
         [] { return SpinTime(S("8.30"), TimePart::Hour, 1, kColon); }, "9:30"},
        {"rate 1.00 step below 1", [] { return SpinMoney(S("1.50"), -1.0, MoneyKind::HourlyRate); },
         "0.00"},
        {"rate 0.01 step stays above 1",
         [] { return SpinMoney(S("1.50"), -0.01, MoneyKind::HourlyRate); }, "1.49"},
        {"rate below a hundredth",
         [] { return SpinMoney(S("0.01"), -0.01, MoneyKind::HourlyRate); }, "0.00"},
        {"rate 2.00 down to 1.00", [] { return SpinMoney(S("2.00"), -1.0, MoneyKind::HourlyRate); },
         "1.00"},
    };
    for (const SpinCase& c : cases) {
        EXPECT_EQ(c.spin(), S(c.expected)) << c.name;
    }
}

TEST(FieldRules, LeavingFieldsCompletesThem) {
    // The digits kept are the last three, as if the number had scrolled through the field; a
    // shorter text is left alone.
    EXPECT_EQ(KeepLastThree(S("1200")), S("200"));
    EXPECT_EQ(KeepLastThree(S("90")), S("90"));
    // A zero is added to a single decimal, and two decimals pass unchanged.
    EXPECT_EQ(PadOneDecimal(S("1.5")), S("1.50"));
    EXPECT_EQ(PadOneDecimal(S("1.25")), S("1.25"));

    const QString folder = S("/opt/wend mark");
    // A bare name goes into the folder, a trailing dot is dropped before ".log" is added, and an
    // extension already there is known in any case and kept as typed.
    const std::pair<const char*, const char*> logs[] = {
        {"calls", "/opt/wend mark/calls.log"},
        {"calls.", "/opt/wend mark/calls.log"},
        {"CALLS.LOG", "/opt/wend mark/CALLS.LOG"},
        // A dot in a folder name is no extension, and a long name is kept whole.
        {"/home/a.b/my-very-long-session-log", "/home/a.b/my-very-long-session-log.log"},
        {"/home/u/Sessions.Log", "/home/u/Sessions.Log"},
    };
    for (const auto& [typed, expected] : logs) {
        EXPECT_EQ(LogPathRule(S(typed), folder), S(expected)) << typed;
    }
}

TEST(FieldRules, SoundNamesAreCompletedAndMustExist) {
    TempFolder folder;
    folder.Write(QStringLiteral("ring.wav"), "RIFF");
    const QString home = folder.path();
    EXPECT_EQ(SoundFieldRule(S("ring"), home), S("ring.wav"));
    // The file on disk is ring.wav, so the search does not mind the case of the name, and the
    // field keeps the user's spelling.
    EXPECT_EQ(SoundFieldRule(S("RING.WAV"), home), S("RING.WAV"));
    EXPECT_EQ(SoundFieldRule(S("bell"), home), QString());
    // With a folder typed, the result keeps the folder and gains the extension; a bare name stays
    // bare.
    EXPECT_EQ(SoundFieldRule(folder.file(QStringLiteral("ring")), home),
              folder.file(QStringLiteral("ring.wav")));
    EXPECT_EQ(SoundFieldRule(QString(), home), QString());
}

// Starts from a record with a settings file path and fields with a log name and a currency, so
// that an ordinary Collect succeeds and a test changes just the fields it is about.
class CollectDialogTest : public ::testing::Test {
  protected:
    CollectDialogTest() : messages(ShippedCatalogue()) {
        settings.SettingsFilePath = S("/opt/w/wendmark.cfg");
        fields.LogFilePath = S("Calls");
        fields.CurrencyName = S("Euro");
    }
    // Writes into the fixture's settings. The flag says the configuration is in trouble, which
    // matters when there is no settings file path.
    CollectOutcome Collect(bool problem = false) {
        return CollectDialog(fields, settings, {messages, kColon, S("/opt/w"), problem});
    }
    MessageCatalogue messages;
    SettingsRecord settings;
    DialogFields fields;
};

TEST_F(CollectDialogTest, NumbersThatAreNoNumbersCountAsZeroAndStayReadable) {
    // Text that is no number gives 0 seconds, whereas the emptied field further down gives the
    // default of 30.
    fields.MessageSeconds = S("soon");
    fields.AlarmMinutes = S("99999");
    fields.AlarmEnabled = true;
    fields.AlarmText = S("Stop");
    ASSERT_EQ(Collect(), CollectOutcome::Collected);
    EXPECT_EQ(settings.MessageSeconds, 0);
    // Kept within what the settings file reads back.
    EXPECT_EQ(settings.AlarmMinutes, 32767);
    EXPECT_EQ(settings.AlarmEnabled, 1);

    fields.MessageSeconds.clear();
    // The alarm is still ticked, but minutes that read as 0 switch it off in the record.
    fields.AlarmMinutes = S("none");
    Collect();
    EXPECT_EQ(settings.MessageSeconds, 30);
    EXPECT_EQ(settings.AlarmEnabled, 0) << "no minutes, no alarm";
}

TEST_F(CollectDialogTest, TheAllowanceFieldsAreKeptWithinWhatTheyCanMean) {
    struct Case {
        const char* allowance;
        const char* day;
        const char* percent;
        int megabytes, billingDay, share;
    };
    // Decimals are cut, not rounded: 1024,6 gives 1024 and 7.4 gives 7. Days are held to 1 through
    // 31, and values past an upper limit become that limit, even one too large for an int.
    const Case cases[] = {
        {"102400", "15", "80", 102400, 15, 80},
        {"", "", "", 0, 1, 0},       // nothing typed: no allowance, the 1st
        {"-3", "0", "-1", 0, 1, 0},  // no day 0: the 1st
        {"999999999999", "45", "5000", kMostMegabytes, 31, kMostInWholeField},
        {"1024,6", "7.4", "ninety", 1024, 7, 0},
    };
    for (const Case& c : cases) {
        fields.AllowanceMegabytes = QString::fromLatin1(c.allowance);
        fields.BillingDay = QString::fromLatin1(c.day);
        fields.AllowanceAlarmPercent = QString::fromLatin1(c.percent);
        ASSERT_EQ(Collect(), CollectOutcome::Collected);
        EXPECT_EQ(settings.AllowanceMegabytes, c.megabytes) << c.allowance;
        EXPECT_EQ(settings.BillingDay, c.billingDay) << c.day;
        EXPECT_EQ(settings.AllowanceAlarmPercent, c.share) << c.percent;
        // The way back is checked too, so the dialog shows the day that was kept, 31 for a typed
        // 45, and not the text typed.
        const DialogFields shown = FieldsOf(settings, {messages, kColon, S("/opt/w"), false});
        EXPECT_EQ(shown.BillingDay, QString::number(c.billingDay));
    }
}

TEST_F(CollectDialogTest, AmountsTypedTheLocalWayAreHeldWithAPointAndOthersRefused) {
    fields.UnitPrice = S("0,15");
    fields.TimeRate = S("1,5");
    fields.BandAHourlyRate = S("6,00");
    fields.BandBHourlyRate = S("3.00");
    fields.BandAStart = S("8.30");
    ASSERT_EQ(Collect(), CollectOutcome::Collected);
    EXPECT_EQ(settings.UnitPrice, S("0.15"));
    EXPECT_EQ(settings.TimeRate, S("1.5"));
    EXPECT_EQ(settings.BandAHourlyRate, S("6.00"));
    EXPECT_EQ(settings.BandAStart, S("8:30")) << "held with the locale's separator";

    // A pointer to member puts the bad text into one amount field at a time while the others stay
    // valid, so a refusal can come from that field alone.
    for (QString DialogFields::*field :
         {&DialogFields::UnitPrice, &DialogFields::TimeRate, &DialogFields::BandAHourlyRate,
          &DialogFields::BandBHourlyRate}) {
        DialogFields typed = fields;
        typed.*field = S("0.15 EUR");
        // A changed currency marks the record: if any values were taken before the bad amount was
        // found, this one would give it away.
        typed.CurrencyName = S("Mark");
        QString refused;
        const SettingsRecord before = settings;
        // The extra argument receives the refused text as typed, ready for a message that quotes
        // it.
        EXPECT_EQ(CollectDialog(typed, settings, {messages, kColon, S("/opt/w"), false}, &refused),
                  CollectOutcome::NotAnAmount);
        EXPECT_EQ(refused, S("0.15 EUR"));
        EXPECT_EQ(settings.CurrencyName, before.CurrencyName) << "nothing taken";
        EXPECT_EQ(settings.UnitPrice, before.UnitPrice);
    }
}

TEST_F(CollectDialogTest, LogPathKeepsItsCaseAndGoesToTheProgramFolder) {
    Collect();
    EXPECT_EQ(settings.LogFilePath, S("/opt/w/Calls.log"));
    // The dot in the folder name is no extension, so ".log" is still added, and a path with a
    // folder is not moved into the program folder.
    fields.LogFilePath = S("/home/u/My.Logs/Calls");
    Collect();
    EXPECT_EQ(settings.LogFilePath, S("/home/u/My.Logs/Calls.log"));
    EXPECT_EQ(settings.CurrencyName, S("Euro"));
    // The return and the line feed each become a blank, hence two of them. A line break left in
    // would end the value early in the settings file.
    fields.CurrencyName = S("Eu\r\nro");
    Collect();
    EXPECT_EQ(settings.CurrencyName, S("Eu  ro")) << "one line of the settings file";
}

TEST_F(CollectDialogTest, ThirdDialerChoiceKeepsTheStoredType) {
    // A stored type that is neither of the two known ones has to survive a save with the third
    // choice, since the dialog has no text for it.
    settings.DialerType = S("something else");
    fields.dialerOption = 2;
    Collect();
    EXPECT_EQ(settings.DialerType, S("something else"));
    fields.dialerOption = 0;
    Collect();
    EXPECT_EQ(settings.DialerType, messages[kMsgDialUpNetworking]);
    fields.dialerOption = 1;
    Collect();
    EXPECT_EQ(settings.DialerType, messages[kMsgTrumpetWinsock]);
}

TEST_F(CollectDialogTest, NoSettingsFileHandsTheSaveOver) {
    // With no path there is nowhere to write, so the outcome passes the save on. With the problem
    // flag set, the same fields are collected all the same.
    settings.SettingsFilePath.clear();
    EXPECT_EQ(Collect(), CollectOutcome::HandedOver);
    EXPECT_EQ(Collect(true), CollectOutcome::Collected);
}

TEST_F(CollectDialogTest, FieldsOfTheRecordShowRatesWithTwoDecimals) {
    settings.UnitPrice = S("0.12");
    // 3600 / 90 = 40 units an hour at 0.12 give 4.80. The other band has 0 seconds, which has to
    // show as 0.00 and not end in a division by zero.
    settings.BandASecondsPerUnit = S("90");
    settings.BandBSecondsPerUnit = S("0");
    settings.TimeRate = S("1.5");
    settings.BandAStart = S("8");
    settings.AlarmEnabled = 0;
    settings.AlarmMinutes = 45;
    settings.MessageSeconds = 30;
    const DialogFields shown = FieldsOf(settings, {messages, kColon, S("/opt/w"), false});
    EXPECT_EQ(shown.BandAHourlyRate, S("4.80"));
    EXPECT_EQ(shown.BandBHourlyRate, S("0.00"));
    EXPECT_EQ(shown.TimeRate, S("1.50"));
    EXPECT_EQ(shown.BandAStart, S("8:00"));
    // The blank stands where a minus sign would go, as in the whole numbers of the settings file.
    EXPECT_EQ(shown.MessageSeconds, S(" 30"));
    // The 45 minutes are in the record but are not shown while the alarm is off.
    EXPECT_EQ(shown.AlarmMinutes, QString()) << "the alarm is off";
    // The record's dialer type was not set to either known name, so the third choice is the one
    // shown.
    EXPECT_EQ(shown.dialerOption, 2);
}

}  // namespace
}  // namespace wendmark
