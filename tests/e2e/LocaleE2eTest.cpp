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

struct LocalePair {
    const char* name;
    const char* writer;  // LC_ALL of /s
    const char* reader;  // LC_ALL of /e, the history and --csv
};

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

class LocaleE2e : public QuietRun, public ::testing::WithParamInterface<LocalePair> {
  protected:
    void SetUp() override {
        for (const char* name : {GetParam().writer, GetParam().reader}) {
            if (!LocaleInstalled(QString::fromLatin1(name))) {
                GTEST_SKIP() << name << " is not installed: scripts/setup.sh makes it";
            }
        }
        Configure();
    }

    QProcessEnvironment In(const char* locale, const QString& fakeTime = {}) {
        QProcessEnvironment env = NoDisplayEnvironment(fakeTime);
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
        EXPECT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return testing::ReadCsv(QString::fromUtf8(run.readAllStandardOutput()));
    }

    // The history's details of the only session, as the panel shows them.
    QString HistoryDetailsIn(const char* locale) {
        SetDisplayEnvironment({{QStringLiteral("LANG"), QString::fromLatin1(locale)},
                               {QStringLiteral("LC_ALL"), QString::fromLatin1(locale)},
                               {QStringLiteral("LANGUAGE"), QString()}});
        QProcess& run = Start({QStringLiteral("/h")});
        const QString title = messages[1] + QStringLiteral(" (WENDMARK.CFG)");
        if (!WaitForWindow(title)) {
            return QStringLiteral("no window");
        }
        EXPECT_EQ(Ctl({QStringLiteral("click"), title, QStringLiteral("Command16")}), 0);
        QString details;
        EXPECT_EQ(Ctl({QStringLiteral("text"), title, QStringLiteral("Label27")}, &details), 0);
        EXPECT_EQ(Ctl({QStringLiteral("keys"), title, QStringLiteral("Alt+F4")}), 0);
        EXPECT_TRUE(WaitForExit(run));
        return details.trimmed();
    }
};

TEST_P(LocaleE2e, ASessionStartedInOneLocaleIsEndedListedAndExportedInAnother) {
    const LocalePair& pair = GetParam();
    const Finished start = RunIn(In(pair.writer, kTuesdayStart), {QStringLiteral("/s")});
    ASSERT_EQ(start.status, 0) << start.errors.toStdString();
    const Finished end = RunIn(In(pair.reader, kTuesdayEnd), {QStringLiteral("/e")});
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();

    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 5) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(block[0].startsWith(Message(kMsgLoggedIn)));
    EXPECT_TRUE(block[1].startsWith(Message(kMsgLoggedOff)));
    EXPECT_EQ(block[2], Message(kMsgDuration) + QStringLiteral(" =  1 ") + Message(kMsgHours));
    EXPECT_EQ(block[3], Message(kMsgTotal) + QStringLiteral(" 4.65 Dollars"));

    for (const char* locale : {pair.reader, pair.writer}) {
        const QList<QStringList> rows = CsvIn(locale);
        ASSERT_EQ(rows.size(), 2) << locale;
        ASSERT_GE(rows[1].size(), 6) << locale;
        EXPECT_EQ(rows[1][0], QStringLiteral("2026-12-15T17:30:00")) << locale;
        EXPECT_EQ(rows[1][1], QStringLiteral("2026-12-15T18:30:00")) << locale;
        EXPECT_EQ(rows[1][2], QStringLiteral("3600")) << locale;
        EXPECT_EQ(rows[1][5], QStringLiteral("4.65")) << locale;
    }

    const QString details = HistoryDetailsIn(pair.reader);
    EXPECT_TRUE(details.contains(block[0].mid(Message(kMsgLoggedIn).size())))
        << qPrintable(details);
    EXPECT_TRUE(details.contains(block[1].mid(Message(kMsgLoggedOff).size())))
        << qPrintable(details);
    EXPECT_TRUE(details.contains(QStringLiteral("4.65 Dollars"))) << qPrintable(details);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LocaleE2e,
                         ::testing::Values(LocalePair{"GermanThenC", "de_DE.UTF-8", "C"},
                                           LocalePair{"FinnishThenC", "fi_FI.UTF-8", "C.UTF-8"},
                                           LocalePair{"CThenGerman", "C", "de_DE.UTF-8"},
                                           LocalePair{"CThenFinnish", "C.UTF-8", "fi_FI.UTF-8"},
                                           LocalePair{"GermanThenFinnish", "de_DE.UTF-8",
                                                      "fi_FI.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendmark::e2e
