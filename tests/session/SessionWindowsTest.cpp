// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "core/common/Messages.h"
#include "core/common/SettingsRecord.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/Sound.h"
#include "core/platform/TextFile.h"
#include "core/platform/WindowLookup.h"
#include "core/session/SessionRoute.h"
#include "gui/platform/SystemTray.h"
#include "gui/session/HangUp.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/TimerWindow.h"
#include "gui/session/WatchWindow.h"
#include "gui/startup/App.h"
#include "support/Controls.h"
#include "support/ManualClock.h"
#include "support/RecordingBoxes.h"
#include "support/Screenshot.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark {
namespace {

// Runs whole sessions in one process against test doubles for the clock, sounds, message boxes,
// other windows and the tray, while the log is a real file in a temporary folder. The fixture
// fills a Program record and builds the App on it; a test then adjusts program.settings, calls
// StartSession, advances the clock and drives SessionTick or EndSession. Results are read back
// from the log lines, from the message, timer and watch windows, and from what the sounds and the
// tray wrote down. A setting has to be in place before the step that reads it, and a tick has to
// follow an advance before the charge or alarm is checked.
class NoOtherWindows final : public WindowLookup {
  public:
    bool WindowExists(const QString&) override { return false; }
    bool SendKeys(const QString&, const QStringList&) override { return false; }
    bool AnotherInstanceRunning() override { return false; }
};

// Notes what the log held whenever a sound was played.
class LogWatchingSounds final : public SoundService {
  public:
    explicit LogWatchingSounds(QString logPath) : logPath_(std::move(logPath)) {}
    SoundResult PlayFile(const QString& path) override {
        Note(path);
        return SoundResult::Played;
    }
    // The default sound has no path, so a fixed word stands for it; a fall back to it would show
    // up among the played sounds.
    void PlayDefault() override { Note(QStringLiteral("default")); }

    QStringList played;
    QList<QStringList> logAtSound;

  private:
    // Reads the log during the call itself, so logAtSound[i] is the file as it stood when
    // played[i] was asked for. Both lists grow by one here, which keeps their indexes matched.
    void Note(const QString& what) {
        played.append(what);
        QStringList lines;
        static_cast<void>(ReadTextLines(logPath_, &lines));  // none there reads as empty
        logAtSound.append(lines);
    }
    QString logPath_;
};

// A notification area that writes down what it is given.
class RecordingTray final : public TrayService {
  public:
    bool Available() const override { return true; }
    void Show(const QIcon&) override { shown = true; }
    void SetIcon(const QIcon&) override { ++iconChanges; }
    void SetToolTip(const QString& text) override { toolTip = text; }
    // Keeps the callbacks rather than their results: each later call of entries() or canRun() asks
    // the program afresh, so a test sees the menu as it would be at that moment.
    void SetMenu(std::function<QStringList()> menuEntries,
                 std::function<bool(const QString&)> canRunEntry,
                 std::function<void(const QString&)> runEntry) override {
        entries = std::move(menuEntries);
        canRun = std::move(canRunEntry);
        run = std::move(runEntry);
    }
    // The entries that the menu offers greyed.
    QStringList Greyed() const {
        // SetMenu must have been called first, since calling an empty std::function throws
        // std::bad_function_call.
        QStringList greyed;
        for (const QString& entry : entries()) {
            if (!canRun(entry)) {
                greyed.append(entry);
            }
        }
        return greyed;
    }
    void OnClick(std::function<void()> onClick) override { click = std::move(onClick); }
    void Notify(const QString& title, const QString& text) override {
        // Title and text are joined by a bar, so one string comparison checks both, as in
        // "title|text".
        notices.append(title + QLatin1Char('|') + text);
    }

    bool shown = false;
    int iconChanges = 0;
    QString toolTip;
    std::function<QStringList()> entries;
    std::function<bool(const QString&)> canRun;
    std::function<void(const QString&)> run;
    std::function<void()> click;
    QStringList notices;
};

// A session instance in one process. It runs as the timer mode does, so
// that the steps that end a session-end run leave the test running.
class SessionWindowsTest : public ::testing::Test {
  protected:
    // Only the members that need arguments are initialised here; the rest of the setup is done on
    // the finished program record. The start time of 17:30:00 is what the log-in line shows in
    // tests that have not moved the clock.
    SessionWindowsTest()
        : clock(QDateTime(QDate(2026, 12, 15), QTime(17, 30, 0))),
          formats(QLocale::c()),
          sounds(folder.file(QStringLiteral("wendmark.log"))) {
        program.messages = ShippedCatalogue();
        program.programFolder = folder.path();
        program.timeSeparator = QStringLiteral(":");
        program.mode = RunMode::Timer;
        SettingsRecord& s = program.settings;
        // Must be the same path that sounds was given above, or the snapshots taken at each sound
        // would come from another file than the one the session writes.
        s.LogFilePath = folder.file(QStringLiteral("wendmark.log"));
        s.SettingsFilePath = folder.file(QStringLiteral("wendmark.cfg"));
        s.CurrencyName = QStringLiteral("Dollars");
        s.ConnectSound = QStringLiteral("connect.wav");
        s.DisconnectSound = QStringLiteral("disconnect.wav");
        // The alarm is on at 30 minutes by default, so tests that need it to go off sooner lower
        // AlarmMinutes before they start the session.
        s.AlarmEnabled = 1;
        s.AlarmMinutes = 30;
        s.AlarmText = QStringLiteral("Time's Up !!!");
        s.MessageSeconds = 30;
        s.UnitPrice = QStringLiteral("0.00");
        s.TimeRate = QStringLiteral("0.00");
        // The recording sound service never opens these files, so four bytes are enough for their
        // content.
        folder.Write(QStringLiteral("connect.wav"), "RIFF");
        folder.Write(QStringLiteral("disconnect.wav"), "RIFF");
        // Built last, when the record is complete. Tests go on changing program.settings after
        // this and expect the app to notice, so the app must work on this very record and not on a
        // copy.
        app = std::make_unique<App>(program);
    }

    // Reads the file anew on each call, so a list taken before a step does not change with it and
    // can be compared with a later one.
    QStringList Log() const {
        QStringList lines;
        static_cast<void>(ReadTextLines(program.settings.LogFilePath, &lines));  // none: empty
        return lines;
    }
    // Dereferences without a check: call it only once a message window exists, for example after a
    // start with StartMessage set or after an end with EndMessage set.
    SessionMessageWindow& Message() const { return *app->session().ExistingMessage(); }
    template <typename Widget>
    Widget* Find(QWidget& window, const char* name) const {
        return testing::FindControl<Widget>(window, QLatin1String(name));
    }
    void Click(const char* button) const { testing::ClickButton(Message(), QLatin1String(button)); }
    QString M(int number) const { return program.messages[number]; }

    // Declaration order matters here. The folder comes before sounds, whose constructor argument
    // is a path in it; the services come before program, which is handed them; and app comes last,
    // so it is destroyed before everything it uses.
    TempFolder folder;
    ManualClock clock;
    LocaleFormats formats;
    NoOtherWindows windows;
    RecordingBoxes boxes;
    LogWatchingSounds sounds;
    testing::TestServices services;
    Program program{{clock, formats, boxes, windows, sounds, services.links, services.counters}};
    std::unique_ptr<App> app;
};

// A shutdown that ends the process while a sound plays must find the
// session's lines already written: each sound follows them.
TEST_F(SessionWindowsTest, EachSoundFollowsTheLinesItMarks) {
    StartSession(*app);
    ASSERT_EQ(sounds.played.size(), 1);
    EXPECT_TRUE(sounds.played[0].endsWith(QStringLiteral("/connect.wav")));
    EXPECT_TRUE(sounds.logAtSound[0].last().startsWith(M(13)));

    // One hour on line, so the session has a duration to account for when it ends.
    clock.Advance(3600);
    program.settings.EndMessage = 1;
    EndSession(*app);
    ASSERT_EQ(sounds.played.size(), 2);
    EXPECT_TRUE(sounds.played[1].endsWith(QStringLiteral("/disconnect.wav")));
    const QStringList atDisconnect = sounds.logAtSound[1];
    // Guards the size() - 2 index below.
    ASSERT_GE(atDisconnect.size(), 2);
    // An ended block closes with an empty line, and the line that starts with M(134) stands just
    // before it.
    EXPECT_TRUE(atDisconnect.last().isEmpty());
    EXPECT_TRUE(atDisconnect.at(atDisconnect.size() - 2).startsWith(M(134)));
    // Comparing with the log after EndSession shows that nothing was added once the sound had been
    // asked for.
    EXPECT_EQ(atDisconnect, Log());
}

TEST_F(SessionWindowsTest, StartStatesAskForATitleThatPrecedesTheLogInLine) {
    program.settings.StartMessage = 1;
    StartSession(*app);
    ASSERT_NE(app->session().ExistingMessage(), nullptr);
    EXPECT_TRUE(Message().isVisible());
    EXPECT_EQ(Message().State(), SessionMessageWindow::kStartShown);
    EXPECT_EQ(Find<QPushButton>(Message(), "Command2")->text(), M(115));
    EXPECT_EQ(Log().size(), 6);  // the log-in line waits for the start to be accepted
    EXPECT_FALSE(SaveScreenshot(Message(), QStringLiteral("session-message-start")).isEmpty());

    // In the start state this button leads on to typing a title; it does not accept the start yet.
    Click("Command2");
    EXPECT_EQ(Message().State(), SessionMessageWindow::kTitleTyped);
    auto* title = Find<QLineEdit>(Message(), "Text1");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(Find<QPushButton>(Message(), "Command1")->text(), M(174));
    // The countdown stops and disappears while the user types, so it cannot run out in the middle
    // of a title.
    EXPECT_FALSE(Message().CountdownRunning());
    EXPECT_FALSE(Find<QWidget>(Message(), "Countdown")->isVisible());
    QTest::keyClicks(title, QStringLiteral("Evening news"));
    EXPECT_FALSE(SaveScreenshot(Message(), QStringLiteral("session-message-title")).isEmpty());

    // Return accepts title and start in one step: the log grows from 6 to 8 lines, with the title
    // at index 6 and the log-in line at index 7.
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_FALSE(Message().isVisible());
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 8);
    EXPECT_EQ(log[6], M(44) + QStringLiteral(" = Evening news"));
    EXPECT_TRUE(log[7].startsWith(M(13) + QStringLiteral("17:30:00")));
}

TEST_F(SessionWindowsTest, AlarmWhileATitleIsTypedKeepsTheTitle) {
    program.settings.StartMessage = 1;
    StartSession(*app);
    Click("Command2");
    QTest::keyClicks(Find<QLineEdit>(Message(), "Text1"), QStringLiteral("Late news"));
    // The alarm takes over the same message window, so the half-typed title has to be recorded
    // before the state changes. The two new lines, 6 + 2 = 8, are the same ones that Return would
    // have written.
    Message().ShowAlarm(program.settings.AlarmText);
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 8);
    EXPECT_EQ(log[6], M(44) + QStringLiteral(" = Late news"));
    EXPECT_TRUE(log[7].startsWith(M(13)));
}

// Every dialer type but dial-up networking's is Trumpet Winsock's, the
// empty one of a fresh configuration too.
TEST(MessageHangUp, GoesToTheDialerTheTypeNames) {
    const MessageCatalogue messages = ShippedCatalogue();
    const struct {
        QString dialerType;
        HangUpRoute route;
    } cases[] = {
        {QString(), HangUpRoute::Trumpet},
        {messages[kMsgTrumpetWinsock], HangUpRoute::Trumpet},
        {messages[kMsgDialUpNetworking], HangUpRoute::Ras},
    };
    // Only the dialer type varies; the rest of each record keeps its defaults. The type is held as
    // catalogue text, which is why the route is worked out with the same messages the cases are
    // built from.
    for (const auto& [dialerType, route] : cases) {
        SettingsRecord settings;
        settings.DialerType = dialerType;
        EXPECT_EQ(HangUpForMessageButton(settings, messages), route) << dialerType.toStdString();
    }
}

TEST_F(SessionWindowsTest, PendingStartIsRecordedBeforeTheInstanceEnds) {
    program.settings.StartMessage = 1;
    StartSession(*app);
    ASSERT_EQ(Log().size(), 6);
    // Without a typed title only the log-in line is added, so the log goes from 6 to 7 lines.
    AcceptPendingStart(*app);
    EXPECT_EQ(Log().size(), 7);
    EXPECT_FALSE(Message().IsStartPending());
    // A second call finds no start pending and must leave the log alone, otherwise the session
    // would be logged in twice.
    AcceptPendingStart(*app);
    EXPECT_EQ(Log().size(), 7);
}

TEST_F(SessionWindowsTest, EndStatesTakeACommentIntoTheBlockJustEnded) {
    StartSession(*app);
    clock.Advance(3600);
    program.settings.EndMessage = 1;
    EndSession(*app);
    ASSERT_TRUE(Message().isVisible());
    ASSERT_EQ(Message().State(), SessionMessageWindow::kEndShown);
    EXPECT_FALSE(SaveScreenshot(Message(), QStringLiteral("session-message-end")).isEmpty());

    // From the end state the same button opens the comment field, as it opens the title field from
    // the start state.
    Click("Command2");
    EXPECT_EQ(Message().State(), SessionMessageWindow::kCommentTyped);
    EXPECT_FALSE(Find<QWidget>(Message(), "Countdown")->isVisible());
    auto* comment = Find<QPlainTextEdit>(Message(), "Text2");
    EXPECT_TRUE(comment->isVisible());
    QTest::keyClicks(comment, QStringLiteral("Slow line"));
    EXPECT_FALSE(SaveScreenshot(Message(), QStringLiteral("session-message-comment")).isEmpty());
    // Return in this multi-line field accepts the comment instead of adding a line break to it.
    QTest::keyClick(comment, Qt::Key_Return);
    const QStringList log = Log();
    // The block was already closed by its empty line when the message appeared. The comment
    // therefore goes in before that line, second from the end, and the empty line stays last.
    EXPECT_EQ(log.at(log.size() - 2), M(45) + QStringLiteral(" = Slow line"));
    EXPECT_TRUE(log.last().isEmpty());
}

TEST_F(SessionWindowsTest, AlarmStatesOfferNewMinutes) {
    StartSession(*app);
    // Raises the alarm directly, so neither the clock nor a tick is needed to reach this state.
    Message().ShowAlarm(program.settings.AlarmText);
    EXPECT_TRUE(Message().IsShownForAlarm());
    EXPECT_EQ(Message().State(), SessionMessageWindow::kAlarmShown);
    EXPECT_FALSE(SaveScreenshot(Message(), QStringLiteral("session-message-alarm")).isEmpty());
    EXPECT_TRUE(Find<QWidget>(Message(), "Countdown")->isVisible());
    Click("Command2");
    EXPECT_EQ(Message().State(), SessionMessageWindow::kMinutesTyped);
    EXPECT_FALSE(Find<QWidget>(Message(), "Countdown")->isVisible());
    // One window serves all the typing states with a field for each: Text1 for the title, Text2
    // for the comment and Text3 for the minutes. Only the field of the current state may show.
    EXPECT_TRUE(Find<QLineEdit>(Message(), "Text3")->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(Message(), "Text1")->isVisible());
}

// Reads the rows from the list widget itself rather than from Commands(), so the tests check what
// the user is shown, in its order.
QStringList Entries(TimerWindow& timer) {
    QStringList entries;
    auto* list = timer.findChild<QListWidget*>(QStringLiteral("List1"));
    for (int row = 0; row < list->count(); ++row) {
        entries.append(list->item(row)->text());
    }
    return entries;
}

TEST_F(SessionWindowsTest, TimerWindowListFollowsTheDialerAndTogglesItsEntries) {
    StartSession(*app);
    TimerWindow& timer = *app->session().ExistingTimer();
    EXPECT_EQ(timer.windowTitle(), M(1) + QStringLiteral(" ") + M(3));
    // The dialer's list, in which M(257) is the ending that marks a heading. It stays up after
    // StartSession until ShowSessionCommands replaces it.
    EXPECT_EQ(Entries(timer), (QStringList{M(2) + M(257), M(250) + M(257), M(3) + M(257), M(258),
                                           M(259), M(184), M(180), M(51)}));

    timer.ShowSessionCommands();
    EXPECT_EQ(Entries(timer), (QStringList{M(171), M(178), M(180), M(258), M(259), M(123), M(51)}));
    // Row 0 is a switch for the watch: M(171) hides it and is replaced by M(170), which shows it
    // again. The setting and the text have to change together.
    timer.RunCommand(M(171));
    EXPECT_EQ(program.settings.ShowWatch, 0);
    EXPECT_EQ(Entries(timer)[0], M(170));
    timer.RunCommand(M(170));
    EXPECT_EQ(program.settings.ShowWatch, 1);
    EXPECT_EQ(Entries(timer)[0], M(171));

    timer.RunCommand(M(178));
    EXPECT_EQ(program.settings.AlarmEnabled, 0);
    // With no minutes set there is nothing to wait for, so the entry that turns the alarm on
    // leaves it off and its own text stays in row 1.
    program.settings.AlarmMinutes = 0;
    timer.RunCommand(M(251));
    EXPECT_EQ(program.settings.AlarmEnabled, 0);
    EXPECT_EQ(Entries(timer)[1], M(251));
}

// A settings file read while the session's windows are open replaces the
// whole record: the windows read and write the record in use, not the one
// they were made with.
TEST_F(SessionWindowsTest, OpenSessionWindowsFollowSettingsReadAgain) {
    program.settings.ShowWatch = 1;
    StartSession(*app);
    TimerWindow& timer = *app->session().ExistingTimer();
    ASSERT_TRUE(timer.CanRun(M(kMsgWatchToFront)));
    SettingsRecord reread = program.settings;
    reread.ShowWatch = 0;
    // Assigns the whole record at once, as reading a settings file does. A window that had kept
    // its own copy would still allow the watch to be brought to the front.
    program.settings = reread;
    EXPECT_FALSE(timer.CanRun(M(kMsgWatchToFront)));
    timer.ShowSessionCommands();
    // Hiding and then showing has to end with 1 in the new record; a write to an old copy would
    // leave the 0 that was just assigned.
    timer.RunCommand(M(kMsgHideWatch));
    timer.RunCommand(M(kMsgShowWatch));
    EXPECT_EQ(program.settings.ShowWatch, 1);
}

TEST_F(SessionWindowsTest, TrayActsAsTheTimerWindowAndShowsTheRunningSession) {
    RecordingTray tray;
    app->SetTray(&tray);
    program.settings.ShowWatch = 1;
    program.settings.AlarmMinutes = 2;
    program.settings.UnitPrice = QStringLiteral("0.15");
    program.settings.BandASecondsPerUnit = QStringLiteral("90");
    program.settings.BandBSecondsPerUnit = QStringLiteral("90");
    StartSession(*app);
    TimerWindow& timer = *app->session().ExistingTimer();
    timer.ShowSessionCommands();
    ASSERT_TRUE(tray.shown);
    EXPECT_EQ(tray.entries(), timer.Commands());

    // The alarm is due at 120 seconds. 61 seconds is still short of that, and the 60 added further
    // down make 121, so the second tick sets it off.
    clock.Advance(61);
    SessionTick(*app);
    EXPECT_TRUE(tray.toolTip.contains(QStringLiteral("Dollars"))) << tray.toolTip.toStdString();
    EXPECT_TRUE(tray.toolTip.startsWith(program.TimerWindowTitle()));
    // No counters to read: no volume line, never a made-up 0.
    EXPECT_EQ(tray.toolTip.count(QLatin1Char('\n')), 2) << tray.toolTip.toStdString();

    // A click hides the watch as the list's entry does, and the alarm
    // that then goes off is told as a notice.
    tray.click();
    EXPECT_EQ(program.settings.ShowWatch, 0);
    EXPECT_EQ(timer.Commands()[0], M(170));
    clock.Advance(60);
    SessionTick(*app);
    ASSERT_EQ(tray.notices.size(), 1);
    EXPECT_EQ(tray.notices[0], M(250) + QStringLiteral("|Time's Up !!!"));

    tray.run(M(170));  // show the watch again, from the tray's menu
    EXPECT_EQ(program.settings.ShowWatch, 1);
}

// The tray keeps the meter running while no watch is shown: a watch opened
// later shows what it has come to, not the 0.00 of a session's start.
TEST_F(SessionWindowsTest, WatchOpenedLateShowsTheChargeSoFar) {
    RecordingTray tray;
    app->SetTray(&tray);
    program.settings.ShowWatch = 0;
    program.settings.AlarmMinutes = 5;
    program.settings.AlarmEnabled = 1;
    program.settings.UnitPrice = QStringLiteral("0.15");
    program.settings.BandASecondsPerUnit = QStringLiteral("90");
    program.settings.BandBSecondsPerUnit = QStringLiteral("90");
    StartSession(*app);
    app->session().ExistingTimer()->ShowSessionCommands();
    // 30 seconds lie within the first unit of 90 seconds, and that unit is charged as soon as it
    // begins, so the amount is already 0.15. The alarm at 5 minutes is still far off.
    clock.Advance(30);
    SessionTick(*app);
    // Matches the amount with or without its leading zero, since the form of the text is not what
    // this test is about.
    ASSERT_TRUE(tray.toolTip.contains(QStringLiteral(".15 Dollars"))) << tray.toolTip.toStdString();

    tray.run(M(170));
    const WatchWindow* watch = Watch(*app);
    ASSERT_NE(watch, nullptr);
    const auto* charge = watch->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->text(), QStringLiteral("0.15 Dollars"));
}

// The tray and the watch give the charge so far in one form, whatever form
// the meter's running text has (".15", "2", "1.25").
TEST_F(SessionWindowsTest, TrayShowsTheChargeAsTheWatchDoes) {
    struct Case {
        const char* unitPrice;
        const char* timeRate;
        const char* shown;
    };
    const Case cases[] = {
        {"0.15", "0.00", "0.15 Dollars"},
        {"2.00", "0.00", "2 Dollars"},
        {"1.25", "0.00", "1.25 Dollars"},
        {"0.05", "0.00", "0.05 Dollars"},
    };
    RecordingTray tray;
    app->SetTray(&tray);
    program.settings.ShowWatch = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        program.settings.UnitPrice = QLatin1String(c.unitPrice);
        program.settings.TimeRate = QLatin1String(c.timeRate);
        program.settings.BandASecondsPerUnit = QStringLiteral("90");
        program.settings.BandBSecondsPerUnit = QStringLiteral("90");
        // Each case starts a new session without ending the one before. The charge has to begin
        // again from nothing: the second case expects 2, not 2.15.
        StartSession(*app);
        // 60 seconds fall inside one unit of 90, so the charge shown is exactly one unit price.
        clock.Advance(60);
        SessionTick(*app);
        const QStringList tip = tray.toolTip.split(QLatin1Char('\n'));
        // The charge is the third line of the tip, so there must be at least three.
        ASSERT_GE(tip.size(), 3) << tray.toolTip.toStdString();
        const auto* charge = Watch(*app)->findChild<QLabel*>(QStringLiteral("Label2"));
        ASSERT_NE(charge, nullptr);
        // The watch's text is trimmed because its amount can carry a padding space in front; the
        // tray's text is compared as it is.
        EXPECT_EQ(charge->text().trimmed(), QLatin1String(c.shown));
        EXPECT_EQ(tip[2], QLatin1String(c.shown));
    }
}

// The Trumpet dialer's timer mode, with no Trumpet window to hang up
// through: an entry that would do nothing is greyed in the tray's menu.
TEST_F(SessionWindowsTest, TrayGreysTheEntriesThatCannotAct) {
    RecordingTray tray;
    app->SetTray(&tray);
    program.settings.ShowWatch = 1;
    // The timer window is opened with no session begun, which gives the tray the dialer's entries
    // to offer.
    app->session().Timer().showMinimized();
    const QString heading = M(257);
    // Waiting for the link: the headings, the watch that is not there and
    // the session that has not begun.
    EXPECT_EQ(tray.Greyed(),
              (QStringList{M(2) + heading, M(250) + heading, M(3) + heading, M(258), M(259)}));

    StartSession(*app);
    TimerWindow& timer = *app->session().ExistingTimer();
    timer.ShowSessionCommands();
    // Now that a session runs, only M(123) is greyed: it needs the Trumpet window, and
    // NoOtherWindows reports that none exists.
    EXPECT_EQ(tray.Greyed(), QStringList{M(123)});
    // Turning the alarm off while the minutes are 0 leaves M(251) in its place, an entry that
    // could not turn the alarm on again and is therefore greyed too.
    program.settings.AlarmMinutes = 0;
    timer.RunCommand(M(178));
    EXPECT_EQ(tray.Greyed(), (QStringList{M(251), M(123)}));

    // Changing the dialer type alone brings M(123) back, because Greyed() asks again and the other
    // route does not depend on a Trumpet window.
    program.settings.DialerType = M(264);
    EXPECT_EQ(tray.Greyed(), QStringList{M(251)});
}

TEST_F(SessionWindowsTest, TimerModeTellsOfEachRecordedSession) {
    RecordingTray tray;
    app->SetTray(&tray);
    program.settings.ShowWatch = 1;
    StartSession(*app);
    clock.Advance(3600);
    EndSession(*app);
    // One notice for start and end together: the start of a session is not announced, only its
    // record.
    ASSERT_EQ(tray.notices.size(), 1);
    EXPECT_TRUE(tray.notices[0].startsWith(program.TimerWindowTitle() + QLatin1Char('|') + M(27)))
        << tray.notices[0].toStdString();
    // The notice carries the text that also begins the last written line of the session's block in
    // the log.
    EXPECT_TRUE(tray.notices[0].contains(M(134))) << tray.notices[0].toStdString();
}

TEST_F(SessionWindowsTest, TimerWindowOfDialUpNetworkingOffersOnlyItsOwnEntries) {
    program.settings.DialerType = M(264);
    StartSession(*app);
    // Compared with the eight entries of the Trumpet list, the three headings and the entries
    // M(258) and M(259) are gone.
    EXPECT_EQ(Entries(*app->session().ExistingTimer()), (QStringList{M(184), M(180), M(51)}));
}

}  // namespace
}  // namespace wendmark
