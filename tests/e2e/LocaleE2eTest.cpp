// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Sessions started in one locale and ended, listed and exported in another:
// the desktop writes in its own locale, while pppd's hooks, cron and ssh
// run in C.
#include <QProcess>

#include "core/common/Messages.h"
#include "e2e/QuietSupport.h"
#include "support/CsvReader.h"

namespace wendmark::e2e {
namespace {

// Runs the built program end to end with start, end, export and windows each in a chosen locale,
// and checks that times and prices come out the same. LocaleRun carries the locale two ways: In()
// makes an environment for one command-line run, while WindowsIn() sets the one that windows
// started later will get, so it has to come before Start(). Runs share state only through the
// files in the test's home: the settings file, which StoreSetting() edits directly, and the log,
// from which totals are read. LocaleE2e repeats one whole session for several writer and reader
// pairs; the plain LocaleRun tests cover stored and typed numbers.
struct LocalePair {
    const char* name;
    const char* writer;  // LC_ALL of /s
    const char* reader;  // LC_ALL of /e, the history and --csv
};

// Compares names without hyphens and in lower case, because the locale tool spells the codeset its
// own way: de_DE.UTF-8 and a listed de_DE.utf8 both become de_de.utf8. If the tool cannot be
// started there is no output to match, and the answer is false.
bool LocaleInstalled(const QString& name) {
    QProcess list;
    list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    list.waitForFinished(10000);
    const QString wanted = QString(name).remove(QLatin1Char('-')).toLower();
    for (const QString& line : QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n')) {
        if (QString(line).remove(QLatin1Char('-')).toLower() == wanted) {
            return true;
        }
    }
    return false;
}

class LocaleRun : public QuietRun {
  protected:
    // False, with the test skipped, when a locale is missing.
    bool Installed(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!LocaleInstalled(QString::fromLatin1(name))) {
                // A missing locale counts as a failure. ADD_FAILURE does not leave the function,
                // so the false result is what tells the caller to stop.
                ADD_FAILURE() << name << " is not installed: scripts/setup.sh makes it";
                return false;
            }
        }
        return true;
    }

    QProcessEnvironment In(const char* locale, const QString& fakeTime = {}) {
        QProcessEnvironment env = NoDisplayEnvironment(fakeTime);
        // LANGUAGE can outrank LC_ALL when message translations are chosen, so a value left here
        // could bring in a third language. LC_ALL in turn overrides LANG and the single LC_
        // variables.
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        return env;
    }

    QList<QStringList> CsvIn(const char* locale) {
        QProcess run;
        run.setProcessEnvironment(In(locale));
        run.setWorkingDirectory(Home());
        run.start(BinDir() + QStringLiteral("/wendmark"), {QStringLiteral("--csv")});
        EXPECT_TRUE(run.waitForFinished(kPatienceMs));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        // The export is decoded as UTF-8 whatever locale the run was given. The checks above are
        // not fatal, so after a failed run the rows are simply those that could be read.
        return testing::ReadCsv(QString::fromUtf8(run.readAllStandardOutput()));
    }

    // The windows started from now on are in this locale.
    void WindowsIn(const char* locale) {
        // LANGUAGE is blanked here, which has the same effect on translations as leaving it unset.
        SetDisplayEnvironment({{QStringLiteral("LANG"), QString::fromLatin1(locale)},
                               {QStringLiteral("LC_ALL"), QString::fromLatin1(locale)},
                               {QStringLiteral("LANGUAGE"), QString()}});
    }

    // A session from 08:20 to 08:40; the text after the total's label.
    QString SessionTotalIn(const char* locale) {
        // The search below takes the first total it meets, so the log of an earlier call has to go
        // first; otherwise a second call would return the old session's total.
        RemoveHomeFile(QStringLiteral("wendmark.log"));
        const Finished start =
            RunIn(In(locale, QStringLiteral("@2026-12-15 08:20:00")), {QStringLiteral("/s")});
        const Finished end =
            RunIn(In(locale, QStringLiteral("@2026-12-15 08:40:00")), {QStringLiteral("/e")});
        EXPECT_EQ(start.status, 0) << start.errors.toStdString();
        EXPECT_EQ(end.status, 0) << end.errors.toStdString();
        for (const QString& line : LogLines()) {
            if (line.startsWith(Message(kMsgTotal))) {
                // Only the label is cut off. The space after it stays, which is why the expected
                // texts begin with one, as in " 1.65 Dollars".
                return line.mid(Message(kMsgTotal).size());
            }
        }
        return QStringLiteral("no total");
    }

    // Replaces the value of one key of the settings file, as another
    // program or another locale's dialog left it.
    void StoreSetting(int key, const QByteArray& value) {
        QByteArray file = ReadHomeFile(QStringLiteral("wendmark.cfg"));
        // The leading line feed and the equals sign pin the match to a whole key, so a longer key
        // that ends in the same words is not taken. A key on the file's very first line would not
        // be found.
        const QByteArray name = "\n" + Message(key).toUtf8() + "=";
        const qsizetype at = file.indexOf(name);
        // A fatal check returns from this helper only; the calling test goes on with the file
        // unchanged.
        ASSERT_GE(at, 0);
        const qsizetype from = at + name.size();
        // Replaces just the text between the equals sign and the carriage return, so the line
        // keeps its CRLF ending.
        file.replace(from, file.indexOf('\r', from) - from, value);
        WriteHomeFile(QStringLiteral("wendmark.cfg"), file);
    }

    QString DialogTitle(int pageTitle) const {
        return Message(kMsgProgramName) + QStringLiteral(" - ") + Message(pageTitle);
    }

    const QString mainTitle = Message(kMsgProgramName) + QStringLiteral(" (WENDMARK.CFG)");

    // The history's details of the only session, as the panel shows them.
    QString HistoryDetailsIn(const char* locale) {
        WindowsIn(locale);
        QProcess& run = Start({QStringLiteral("/h")});
        const QString& title = mainTitle;
        if (!WaitForWindow(title)) {
            return QStringLiteral("no window");
        }
        EXPECT_EQ(Ctl({QStringLiteral("click"), title, QStringLiteral("Command16")}), 0);
        QString details;
        EXPECT_EQ(Ctl({QStringLiteral("text"), title, QStringLiteral("Label27")}, &details), 0);
        // Reached even when the click or the text query failed, since those checks are not fatal;
        // the window is closed and its process awaited before the caller goes on.
        EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
        EXPECT_TRUE(WaitForExit(run));
        return details.trimmed();
    }
};

class LocaleE2e : public LocaleRun, public ::testing::WithParamInterface<LocalePair> {
  protected:
    void SetUp() override {
        if (Installed({GetParam().writer, GetParam().reader})) {
            Configure();
        }
    }
};

TEST_P(LocaleE2e, ASessionStartedInOneLocaleIsEndedListedAndExportedInAnother) {
    const LocalePair& pair = GetParam();
    const Finished start = RunIn(In(pair.writer, kTuesdayStart), {QStringLiteral("/s")});
    ASSERT_EQ(start.status, 0) << start.errors.toStdString();
    const Finished end = RunIn(In(pair.reader, kTuesdayEnd), {QStringLiteral("/e")});
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();

    // Skips the six lines that stand before the session's own block. The size check guards the
    // indexing that follows.
    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(block[0].startsWith(Message(kMsgLoggedIn)));
    EXPECT_TRUE(block[1].startsWith(Message(kMsgLoggedOff)));
    EXPECT_EQ(block[2], Message(kMsgDuration) + QStringLiteral(" =  1 ") + Message(kMsgHours));
    EXPECT_EQ(block[3], Message(kMsgTotal) + QStringLiteral(" 4.65 Dollars"));

    // Exports once in each locale of the pair. The same literals are expected both times: ISO
    // times, a duration in plain seconds and a price with a point, even where the locale writes a
    // decimal comma.
    for (const char* locale : {pair.reader, pair.writer}) {
        const QList<QStringList> rows = CsvIn(locale);
        ASSERT_EQ(rows.size(), 2) << locale;
        ASSERT_GE(rows[1].size(), 6) << locale;
        EXPECT_EQ(rows[1][0], QStringLiteral("2026-12-15T17:30:00")) << locale;
        EXPECT_EQ(rows[1][1], QStringLiteral("2026-12-15T18:30:00")) << locale;
        EXPECT_EQ(rows[1][2], QStringLiteral("3600")) << locale;
        EXPECT_EQ(rows[1][5], QStringLiteral("4.65")) << locale;
    }

    // The expected times are cut from the log lines instead of being spelled out, so the history
    // must show them exactly as the log has them.
    const QString details = HistoryDetailsIn(pair.reader);
    EXPECT_TRUE(details.contains(block[0].mid(Message(kMsgLoggedIn).size())))
        << qPrintable(details);
    EXPECT_TRUE(details.contains(block[1].mid(Message(kMsgLoggedOff).size())))
        << qPrintable(details);
    EXPECT_TRUE(details.contains(QStringLiteral("4.65 Dollars"))) << qPrintable(details);
}

// The name field exists for the test names: GoogleTest accepts only letters, digits and
// underscores there, which rules out de_DE.UTF-8 itself.
INSTANTIATE_TEST_SUITE_P(Pairs, LocaleE2e,
                         ::testing::Values(LocalePair{"GermanThenC", "de_DE.UTF-8", "C"},
                                           LocalePair{"FinnishThenC", "fi_FI.UTF-8", "C.UTF-8"},
                                           LocalePair{"CThenGerman", "C", "de_DE.UTF-8"},
                                           LocalePair{"CThenFinnish", "C.UTF-8", "fi_FI.UTF-8"},
                                           LocalePair{"GermanThenFinnish", "de_DE.UTF-8",
                                                      "fi_FI.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// fi_FI's dialog wrote band starts as 8.30, which C read as 8.3 hours.
TEST_F(LocaleRun, ABandStartStoredWithAPointPricesTheSameInEveryLocale) {
    ASSERT_TRUE(Installed({"fi_FI.UTF-8"}));
    Configure();
    // Read as a decimal, 8.30 would mean 8:18, before the session starts. All twenty minutes would
    // then fall in band A, 14 units or 2.10, so a total of 1.65 (11 units at 0.15) proves it was
    // taken as half past eight.
    StoreSetting(kMsgBandAStartKey, "8.30");
    // Ten minutes of band B (4 units of 180 s), ten of band A (7 of 90 s).
    EXPECT_EQ(SessionTotalIn("fi_FI.UTF-8"), QStringLiteral(" 1.65 Dollars"));
    EXPECT_EQ(SessionTotalIn("C"), QStringLiteral(" 1.65 Dollars"));
    StoreSetting(kMsgBandAStartKey, "8:30");
    EXPECT_EQ(SessionTotalIn("fi_FI.UTF-8"), QStringLiteral(" 1.65 Dollars"));
}

// A unit price typed the German way in the German dialog prices sessions as
// the same price typed in C; one that is no amount is refused with a word.
TEST_F(LocaleRun, AUnitPriceTypedWithADecimalCommaPricesAsWithAPoint) {
    ASSERT_TRUE(Installed({"de_DE.UTF-8"}));
    Configure();
    // The reference total, taken before the price is touched: 1200 s in units of 90 s round up to
    // 14, and 14 times 0.15 is 2.10.
    const QString inC = SessionTotalIn("C");
    EXPECT_EQ(inC, QStringLiteral(" 2.10 Dollars"));
    // With the price at zero, the last comparison can match only if the dialog really stored the
    // new one.
    StoreSetting(kMsgUnitPriceKey, "0.00");

    WindowsIn("de_DE.UTF-8");
    QProcess& run = Start({QStringLiteral("/c")});
    const QString welcome = DialogTitle(kMsgConfiguration);
    ASSERT_TRUE(WaitForWindow(welcome)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    Click(welcome, QStringLiteral("Label14(0)"));
    const QString rates = DialogTitle(kMsgRatesTab);
    ASSERT_TRUE(WaitForWindow(rates));
    TypeInto(rates, QStringLiteral("Text24"), QStringLiteral("0.15 EUR"));
    Click(rates, QStringLiteral("Command21"));
    ASSERT_TRUE(WaitForWindow(Message(kMsgProgramName)))
        << WindowTitles().join(QLatin1Char('|')).toStdString();
    // The refusal box bears the bare program name and has to be gone before the price can be typed
    // again. The file must still hold 0.00 at that point.
    ASSERT_EQ(Ctl({QStringLiteral("keys"), Message(kMsgProgramName), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForWindowGone(Message(kMsgProgramName)));
    EXPECT_TRUE(ReadHomeFile(QStringLiteral("wendmark.cfg"))
                    .contains(Message(kMsgUnitPriceKey).toUtf8() + "=0.00\r\n"));

    TypeInto(rates, QStringLiteral("Text24"), QStringLiteral("0,15"));
    // Leaving the unit length shows its hour's cost at the price typed.
    Click(rates, QStringLiteral("Text23"));
    // Moving from one field to the other makes the first lose the focus, which triggers the
    // calculation: 40 units of 90 s in an hour at 0.15 give 6.00.
    Click(rates, QStringLiteral("Text22"));
    EXPECT_EQ(Text(rates, QStringLiteral("Text1")), QStringLiteral("6.00"));
    Click(rates, QStringLiteral("Command21"));
    ASSERT_TRUE(WaitForWindowGone(rates));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), mainTitle, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_TRUE(ReadHomeFile(QStringLiteral("wendmark.cfg"))
                    .contains(Message(kMsgUnitPriceKey).toUtf8() + "=0.15\r\n"));

    EXPECT_EQ(SessionTotalIn("de_DE.UTF-8"), inC);
}

// The price of data typed the German way is saved with a point, comes back
// into the German dialog, and prices the bytes of a session ended in C.
TEST_F(LocaleRun, ADataPriceTypedWithADecimalCommaIsSavedAndReadBack) {
    ASSERT_TRUE(Installed({"de_DE.UTF-8"}));
    Configure();
    WindowsIn("de_DE.UTF-8");
    const QString rates = DialogTitle(kMsgRatesTab);
    // The reference return type is spelled out because QProcess cannot be copied. The checks
    // inside are EXPECTs, as a fatal one needs a function returning void.
    auto openRates = [&]() -> QProcess& {
        QProcess& run = Start({QStringLiteral("/c")});
        const QString welcome = DialogTitle(kMsgConfiguration);
        EXPECT_TRUE(WaitForWindow(welcome)) << WindowTitles().join(QLatin1Char('|')).toStdString();
        Click(welcome, QStringLiteral("Label14(0)"));
        EXPECT_TRUE(WaitForWindow(rates));
        return run;
    };
    QProcess& typing = openRates();
    TypeInto(rates, QStringLiteral("DataPriceBox"), QStringLiteral("0,25"));
    Click(rates, QStringLiteral("ReceivedOnlyCheck"));
    Click(rates, QStringLiteral("Command21"));
    ASSERT_TRUE(WaitForWindowGone(rates));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), mainTitle, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(typing));
    const QByteArray file = ReadHomeFile(QStringLiteral("wendmark.cfg"));
    EXPECT_TRUE(file.contains("\n" + Message(kMsgDataPriceKey).toUtf8() + "=0.25\r\n"))
        << file.constData();
    EXPECT_TRUE(file.contains("\n" + Message(kMsgDataReceivedOnlyKey).toUtf8() + "=True\r\n"));

    QProcess& reading = openRates();
    // Typed as 0,25 but shown with a point, even in the German dialog.
    EXPECT_EQ(Text(rates, QStringLiteral("DataPriceBox")), QStringLiteral("0.25"));
    Click(rates, QStringLiteral("Command50"));
    ASSERT_TRUE(WaitForWindowGone(rates));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), mainTitle, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(reading));

    // 12957003 bytes received, 0.25 a megabyte: 3.09 beside 2.10 in units.
    RemoveHomeFile(QStringLiteral("wendmark.log"));
    ASSERT_EQ(RunIn(In("C", QStringLiteral("@2026-12-15 08:20:00")), {QStringLiteral("/s")}).status,
              0);
    // Only the first count is charged, as received-only is on: 12957003 / 1048576 is about 12.357,
    // times 0.25 gives 3.09. With the second count added it would be 3.36.
    ASSERT_EQ(RunIn(In("C", QStringLiteral("@2026-12-15 08:40:00")),
                    {QStringLiteral("/e"), QStringLiteral("--bytes=12957003,1133210")})
                  .status,
              0);
    const QStringList lines = LogLines();
    EXPECT_TRUE(lines.contains(Message(kMsgDataChargeLabel) + QStringLiteral(" =  3.09 Dollars")))
        << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(Message(kMsgTotal) + QStringLiteral(" 5.19 Dollars")));
}

}  // namespace
}  // namespace wendmark::e2e
