// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/platform/RuntimeFolder.h"
#include "core/session/LinkVolume.h"
#include "gui/platform/SystemTray.h"
#include "session/WatchTestFixture.h"
#include "support/Screenshot.h"

namespace wendmark {
namespace {

constexpr quint64 kMegabyte = 1048576;

// A notification area that keeps its tooltip.
class TooltipTray final : public TrayService {
  public:
    bool Available() const override { return true; }
    void Show(const QIcon&) override {}
    void SetIcon(const QIcon&) override {}
    void SetToolTip(const QString& text) override { toolTip = text; }
    void SetMenu(std::function<QStringList()>, std::function<bool(const QString&)>,
                 std::function<void(const QString&)>) override {}
    void OnClick(std::function<void()>) override {}
    void Notify(const QString& title, const QString& text) override {
        notices.append(title + QLatin1Char('|') + text);
    }
    QString toolTip;
    QStringList notices;
};

// A session of the script route on ppp0, whose start noted the link's
// counters, in a billing period whose log already holds sessions.
class AllowanceSession : public testing::WatchSession {
  protected:
    AllowanceSession() : runtime_(qgetenv("WENDMARK_RUNTIME_DIR")) {
        QDir(folder.path()).mkdir(QStringLiteral("run"));
        QFile::setPermissions(folder.file(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("WENDMARK_RUNTIME_DIR", folder.file(QStringLiteral("run")).toUtf8());
        program.settings.LogFilePath = folder.file(QStringLiteral("wendmark.log"));
        program.settings.AllowanceMegabytes = 1024;
        program.settings.BillingDay = 15;
        counters.reading = LinkReading{5000, 7000, 3};
        EXPECT_TRUE(WriteRuntimeNote(QStringLiteral("link-start"),
                                     LinkStartText({QStringLiteral("ppp0"), *counters.reading})));
    }
    ~AllowanceSession() override { qputenv("WENDMARK_RUNTIME_DIR", runtime_); }

    // A log with a session before the period (14 December) and one in it.
    void LogSessions(quint64 beforeMegabytes, quint64 inPeriodMegabytes) {
        QByteArray log = "Wendmark -  log\r\n\r\nSessions\r\n\r\n----\r\n\r\n";
        const std::pair<const char*, quint64> sessions[] = {
            {"Monday, 14 December 2026", beforeMegabytes},
            {"Tuesday, 15 December 2026", inPeriodMegabytes},
        };
        for (const auto& [day, megabytes] : sessions) {
            const QByteArray on = QByteArray(" on ") + day + "\r\n";
            log += "Logged in at 09:00:00" + on + "Logged off at 09:30:00" + on +
                   "Duration =  30 min\r\n" +
                   DataLine(program.messages, {megabytes * kMegabyte, 0}).toUtf8() +
                   "\r\nTotal:  0 Dollars\r\n\r\n";
        }
        folder.Write(QStringLiteral("wendmark.log"), log);
    }
    // The link moves this many megabytes since the start.
    void LinkMoves(quint64 megabytes) {
        counters.reading = LinkReading{5000 + megabytes * kMegabyte, 7000, 3};
    }
    qsizetype TimesUpRung() const { return sounds.Count(TimesUpSound()); }
    SessionMessageWindow& message() { return app.session().Message(); }

    QByteArray runtime_;
};

TEST_F(AllowanceSession, TheWatchAndTheTrayShowTheLogsPeriodAndTheRunningSession) {
    TooltipTray tray;
    app.SetTray(&tray);
    app.session().Timer();
    LogSessions(500, 300);
    Start("2026-12-20T20:00:00");
    LinkMoves(12);
    TickAt(1);
    const QString used = QStringLiteral("312.0 MB of 1024 MB used, 712.0 MB left");
    EXPECT_EQ(watch().AllowanceShown(), used);
    EXPECT_TRUE(tray.toolTip.endsWith(QLatin1Char('\n') + used)) << tray.toolTip.toStdString();
    EXPECT_TRUE(tray.toolTip.startsWith(program.TimerWindowTitle()));
    EXPECT_FALSE(SaveScreenshot(watch(), QStringLiteral("watch-allowance")).isEmpty());

    // Over the allowance: how much over, never a negative "left".
    LinkMoves(800);
    TickAt(2);
    EXPECT_EQ(watch().AllowanceShown(), QStringLiteral("1100.0 MB of 1024 MB used, 76.0 MB over"));
    EXPECT_FALSE(SaveScreenshot(watch(), QStringLiteral("watch-allowance-over")).isEmpty());
}

TEST_F(AllowanceSession, NoAllowanceShowsNothingOfIt) {
    program.settings.AllowanceMegabytes = 0;
    program.settings.AllowanceAlarmPercent = 50;
    LogSessions(0, 2000);
    Start("2026-12-20T20:00:00");
    TickAt(1);
    EXPECT_EQ(watch().AllowanceShown(), QString());
    EXPECT_EQ(TimesUpRung(), 0);
}

// The second alarm kind: the same sound and message, its own text, once a
// session; dismissing it leaves the minutes alarm armed.
TEST_F(AllowanceSession, TheAlarmRingsOnceWhenTheShareIsReached) {
    program.settings.AllowanceAlarmPercent = 50;
    program.settings.AlarmEnabled = 1;
    program.settings.AlarmMinutes = 30;
    LogSessions(900, 500);
    Start("2026-12-20T20:00:00");
    RunUntil(60);
    EXPECT_EQ(TimesUpRung(), 0);
    LinkMoves(12);
    TickAt(61);
    EXPECT_EQ(TimesUpRung(), 1);
    ASSERT_TRUE(message().isVisible());
    EXPECT_EQ(message().State(), SessionMessageWindow::kAlarmShown);
    EXPECT_EQ(In(&message(), "Information")->text(),
              QStringLiteral("50% of this month's data allowance used"));
    EXPECT_TRUE(ShownOnWatch("AlarmRingingSign"));

    In<QPushButton>(&message(), "Command1")->click();
    EXPECT_FALSE(message().isVisible());
    EXPECT_EQ(program.settings.AlarmEnabled, 1);
    EXPECT_FALSE(ShownOnWatch("AlarmRingingSign"));
    EXPECT_TRUE(ShownOnWatch("AlarmArmedSign"));
    LinkMoves(200);
    RunUntil(29 * 60);
    EXPECT_EQ(TimesUpRung(), 1) << "once a session";
    RunUntil(30 * 60);
    EXPECT_EQ(TimesUpRung(), 2) << "the minutes alarm still rings";
    EXPECT_EQ(In(&message(), "Information")->text(), QStringLiteral("Time is up"));
}

// "New alarm..." on the allowance's ringing asks for a new share and sets
// only the allowance alarm: the minutes alarm stays off, as it was.
TEST_F(AllowanceSession, ANewAllowanceAlarmIsAskedForAsAShare) {
    program.settings.AllowanceAlarmPercent = 50;
    program.settings.AlarmEnabled = 0;
    program.settings.AlarmMinutes = 5;
    LogSessions(0, 500);
    Start("2026-12-20T20:00:00");
    LinkMoves(12);
    TickAt(1);
    ASSERT_EQ(TimesUpRung(), 1);
    In<QPushButton>(&message(), "Command2")->click();
    ASSERT_EQ(message().State(), SessionMessageWindow::kMinutesTyped);
    EXPECT_EQ(In(&message(), "MinutesLabel")->text(), program.messages[kMsgAllowanceAlarmLabel]);
    EXPECT_EQ(In(&message(), "MinutesUnit")->text(), program.messages[kMsgPercent]);
    QLineEdit* share = In<QLineEdit>(&message(), "Text3");
    EXPECT_EQ(share->text(), QStringLiteral("50"));
    EXPECT_FALSE(
        SaveScreenshot(message(), QStringLiteral("session-message-allowance-share")).isEmpty());
    share->setText(QStringLiteral("60"));
    In<QPushButton>(&message(), "Command2")->click();
    EXPECT_FALSE(message().isVisible());
    EXPECT_EQ(program.settings.AlarmEnabled, 0) << "the minutes alarm is not switched on";
    EXPECT_EQ(program.settings.AllowanceAlarmPercent, 50) << "the settings keep their share";

    LinkMoves(100);  // 600 of 1024 MB: 58%
    RunUntil(10 * 60);
    EXPECT_EQ(TimesUpRung(), 1) << "neither the minutes nor the old share ring again";
    LinkMoves(120);  // 620 MB: 60%
    TickAt(10 * 60 + 1);
    EXPECT_EQ(TimesUpRung(), 2);
    EXPECT_EQ(In(&message(), "Information")->text(),
              QStringLiteral("60% of this month's data allowance used"));
}

// Dismissing the minutes alarm ends the instance only when nothing is left
// to come: an allowance alarm still to ring keeps it, and then rings.
TEST_F(AllowanceSession, DismissingTheMinutesAlarmKeepsTheAllowanceAlarmToCome) {
    struct Case {
        const char* what;
        int closeAfterAlarm;
        bool switchedOffWhileShown;
    };
    for (const Case& c : {Case{"close after the alarm", 1, false},
                          Case{"alarm switched off from the list", 0, true}}) {
        SCOPED_TRACE(c.what);
        program.settings.ShowWatch = 0;
        program.settings.AllowanceAlarmPercent = 50;
        program.settings.AlarmEnabled = 1;
        program.settings.AlarmMinutes = 1;
        program.settings.TimesUpAction = c.closeAfterAlarm;
        LogSessions(0, 300);
        LinkMoves(0);
        Start("2026-12-20T20:00:00");
        RunUntil(60);
        ASSERT_EQ(TimesUpRung(), 1);
        ASSERT_EQ(In(&message(), "Information")->text(), QStringLiteral("Time is up"));
        if (c.switchedOffWhileShown) {
            program.settings.AlarmEnabled = 0;  // as the timer window's entry does
        }
        In<QPushButton>(&message(), "Command1")->click();
        EXPECT_FALSE(message().isVisible());
        EXPECT_FALSE(app.endStatus().has_value());
        EXPECT_EQ(windows.sent, QStringList()) << "the timer window stays";

        LinkMoves(300);  // 600 of 1024 MB
        TickAt(61);
        EXPECT_EQ(TimesUpRung(), 2);
        EXPECT_TRUE(message().isVisible());
        EXPECT_EQ(In(&message(), "Information")->text(),
                  QStringLiteral("58% of this month's data allowance used"));
        sounds.played.clear();
    }
}

// A session that begins past the share rings at its first tick: each new
// session of the period is told again.
TEST_F(AllowanceSession, EachSessionThatBeginsPastTheShareIsTold) {
    program.settings.ShowWatch = 0;
    program.settings.AllowanceAlarmPercent = 80;
    LogSessions(0, 1000);
    for (const char* moment : {"2026-12-20T20:00:00", "2026-12-21T08:00:00"}) {
        Start(moment);
        TickAt(1);
        TickAt(2);
    }
    EXPECT_EQ(TimesUpRung(), 2);
}

}  // namespace
}  // namespace wendmark
