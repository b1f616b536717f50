// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

#include "core/charges/ChargeEngine.h"
#include "core/common/Messages.h"
#include "core/platform/LocaleFormats.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"
#include "support/Controls.h"
#include "support/ManualClock.h"
#include "support/Screenshot.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark {
namespace {

const char* const kDialogButtons[] = {"Command2", "Command9", "Command29", "Command1", "Command20"};

// 2026-12-15 is a Tuesday.
const QDateTime kTuesdayEvening(QDate(2026, 12, 15), QTime(17, 30, 0));

// Members are destroyed in reverse order, so the App and its window go first, while the program,
// the services, the clock and the folder they work with still exist. Keep `app` below all of these
// when adding members.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() : clock(kTuesdayEvening), formats(QLocale::c()) {
        // The messages, folder and settings are filled in before the App is made, because
        // preparing the window takes its captions, its title and the log file from them.
        program.messages = ShippedCatalogue();
        program.programFolder = folder.path();
        program.timeSeparator = QStringLiteral(":");
        program.settings.LogFilePath = folder.file(QStringLiteral("wendmark.log"));
        program.settings.SettingsFilePath = folder.file(QStringLiteral("wendmark.cfg"));
        // The log has to exist before the window is prepared: with no log file only the
        // configuration button would come on, and the tests that start from five enabled buttons
        // would fail.
        folder.Write(QStringLiteral("wendmark.log"), "\r\n");
        app = std::make_unique<App>(program);
        // The App owns the window; this pointer is good for as long as `app` is.
        window = &app->mainWindow();
        window->PrepareMainWindow();
        window->show();
    }

    template <typename Widget = QWidget>
    Widget* Find(const char* name) const {
        return testing::FindControl<Widget>(*window, QLatin1String(name));
    }
    void Click(const char* name) const { testing::ClickButton(*window, QLatin1String(name)); }
    // The panels that no start shows are built once the window is painted.
    bool PanelsBuilt() const {
        // Waiting runs the event loop, which the late building needs. The AboutBox serves as the
        // sign that the panels are there; the result is false if the window is not exposed or the
        // box does not appear before the time runs out.
        return QTest::qWaitForWindowExposed(window) && QTest::qWaitFor([this] {
                   return window->findChild<QWidget*>(QStringLiteral("AboutBox"));
               });
    }
    QString Text(const char* box) const { return Find<QLineEdit>(box)->text(); }
    QString Title() const { return Find<QLabel>("Label49")->text(); }
    // Reads the same catalogue that the program was given, so a test compares by message number
    // and stays right when the wording changes.
    QString Message(int number) const { return program.messages[number]; }

    // 0.15 a unit of 90 seconds in band A (8:00-18:00), 180 in band B.
    void SetUnitRates() {
        program.settings.UnitPrice = QStringLiteral("0.15");
        program.settings.BandAStart = QStringLiteral("8:00");
        program.settings.BandBStart = QStringLiteral("18:00");
        program.settings.BandASecondsPerUnit = QStringLiteral("90");
        program.settings.BandBSecondsPerUnit = QStringLiteral("180");
        program.settings.CurrencyName = QStringLiteral("Dollars");
        // Has to come last, since it works from the setting texts: a price or band changed after
        // this call needs another one before a cost test is run.
        DeriveRateValues(program.settings, program.timeSeparator);
    }

    // Each dialog button's enabled state, in order.
    std::vector<bool> DialogButtonStates() const {
        // The states follow the order of kDialogButtons, so the last entry is Command20, the
        // configuration button. The constants below and the lists written out in tests rely on
        // that order.
        std::vector<bool> states;
        for (const char* name : kDialogButtons) {
            states.push_back(Find<QPushButton>(name)->isEnabled());
        }
        return states;
    }

    TempFolder folder;
    ManualClock clock;
    LocaleFormats formats;
    testing::TestServices services;
    // The program gets the fixture's own clock and formats, not the two inside `services`. A test
    // moves time with `clock`; moving services.clock would change nothing the window sees.
    Program program{{clock, formats, services.boxes, services.windows, services.sounds,
                     services.links, services.counters}};
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;
};

// Five is the number of names in kDialogButtons; a button added there needs these lengths and the
// list below changed too.
const std::vector<bool> kAllEnabled(5, true);
const std::vector<bool> kAllDisabled(5, false);
// Without a log only the configuration, where its path is mended, is at hand.
const std::vector<bool> kOnlyConfiguration{false, false, false, false, true};

TEST_F(MainWindowTest, PreparedWindowShowsItsCaptionsAndTheLogFile) {
    EXPECT_EQ(window->windowTitle(), Message(1) + QStringLiteral(" (WENDMARK.CFG)"));
    EXPECT_EQ(Find<QPushButton>("Command2")->text(), Message(111));
    EXPECT_EQ(Find<QPushButton>("Command28")->text(), Message(10));
    EXPECT_EQ(Find<QLabel>("VersionLabel")->text(), Message(4) + QStringLiteral("   "));
    // Only the end is compared, because the lines above the file name hold the scratch folder's
    // path, which differs from run to run.
    EXPECT_TRUE(Find<QLabel>("Label48")->text().endsWith(QStringLiteral("\nwendmark.log")));
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("main-window")).isEmpty());
}

// The panels no start shows come once the window is on the screen: each is
// then there by its name, hidden, with its texts, as a click would find it.
TEST_F(MainWindowTest, HiddenPanelsAreThereWithTheirTextsOnceTheWindowIsPainted) {
    ASSERT_TRUE(PanelsBuilt());
    const struct {
        const char* panel;
        const char* button;
        int text;
    } cases[] = {
        {"Test_Dialogue", "StartNowButton", kMsgNow},
        {"AboutBox", "AboutClose", kMsgClose},
        {"History_Dialogue", "Command16", kMsgDetails},
        {"Statistics_Info", "Command31", kMsgFirstSession},
    };
    for (const auto& c : cases) {
        // Stops the test on a missing panel, since the next line calls through the pointer.
        ASSERT_NE(Find(c.panel), nullptr) << c.panel;
        // isHidden asks about the panel's own state. isVisible is also false for a shown panel
        // inside a hidden parent, so it could not tell whether the panel itself had been hidden.
        EXPECT_TRUE(Find(c.panel)->isHidden()) << c.panel;
        EXPECT_EQ(Find<QPushButton>(c.button)->text(), Message(c.text)) << c.button;
    }
    EXPECT_TRUE(Find("Dialogue_Frame")->isHidden());
    // Opening one afterwards opens the one already built.
    QWidget* built = Find("Test_Dialogue");
    Click("Command1");
    // The same pointer before and after the click shows that opening did not build a second panel.
    EXPECT_EQ(Find("Test_Dialogue"), built);
    EXPECT_TRUE(built->isVisible());
}

// The icon is drawn for the size the desktop asks for: a size it lists, one
// between them and one larger than any come back as asked and painted.
TEST_F(MainWindowTest, WindowIconIsDrawnAtEachSizeAskedFor) {
    const QIcon icon = window->windowIcon();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    for (const int side : {16, 20, 48, 300}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        // A QIcon made of stored pixmaps may return less than was asked for but does not scale up,
        // so 300 comes back in full only if the icon is drawn to order.
        EXPECT_EQ(image.size(), QSize(side, side)) << side;
        // The two pixels tell a painted icon from an empty one of the right size: the centre is
        // fully opaque, the corner fully transparent.
        EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side << ": the corners are round";
    }
}

TEST_F(MainWindowTest, CaptionNamesTheSettingsFileInCapitals) {
    const struct {
        const char* path;
        QString caption;
    } cases[] = {
        {"/home/user/office.cfg", Message(1) + QStringLiteral(" (OFFICE.CFG)")},
        {"home.cfg", Message(1) + QStringLiteral(" (HOME.CFG)")},
        {"", Message(1)},
    };
    // UpdateCaption reads the path from the settings on each call. Only the file name goes into
    // the caption, without its folder, and an empty path leaves out the brackets altogether.
    for (const auto& c : cases) {
        program.settings.SettingsFilePath = QString::fromLatin1(c.path);
        window->UpdateCaption();
        EXPECT_EQ(window->windowTitle(), c.caption) << c.path;
    }
}

TEST_F(MainWindowTest, ControlsSitWhereTheirTwipsPutThem) {
    // The two panels at the end of the table are among those built late; without the wait their
    // lookup could find nothing.
    ASSERT_TRUE(PanelsBuilt());
    const struct {
        const char* name;
        QRect pixels;
    } cases[] = {
        {"Command2", {2, 278, 73, 33}},
        {"Command20", {290, 278, 73, 33}},
        {"Command11", {146, 316, 73, 33}},
        {"Command28", {290, 316, 73, 33}},
        {"Label48", {146, 170, 95, 54}},
        {"HotSpot", {230, 44, 21, 25}},
        {"Dialogue_Frame", {0, 0, 363, 275}},
        // Both panels are centred in the inner area as the About panel is.
        {"Test_Dialogue", {9, 20, 333, 233}},
        {"AboutBox", {9, 20, 335, 233}},
    };
    for (const auto& c : cases) {
        // geometry() counts from the control's parent, not from the window, so a control moved to
        // another parent needs new numbers even if it looks the same on the screen.
        EXPECT_EQ(Find(c.name)->geometry(), c.pixels) << c.name;
    }
    EXPECT_EQ(window->size(), QSize(363, 365));
}

TEST_F(MainWindowTest, LogFileLabelBreaksLongFoldersAndButtonsFollowTheFile) {
    const struct {
        const char* path;
        const char* label;
    } cases[] = {
        // The path keeps its case, as the file system does.
        {"/0123456789ABCD/WENDMARK.LOG", "/0123456789ABCD/\nWENDMARK.LOG"},
        {"/0123456789ABCDefghijklmnopqrst/Wendmark.log",
         "/0123456789ABCD\nefghijklmnopqrst\nWendmark.log"},
        {"/0123456789ABCDEfghijklmnopqrstu/wendmark.log",
         "/0123456789ABCDE\nfghijklmnopqrstu\n/\nwendmark.log"},
    };
    // None of these folders exists, which is why only the configuration button stays on. The third
    // folder has 33 characters and breaks into 16, 16 and 1, leaving its last slash on a line of
    // its own; the first has 16 and fits on one line.
    for (const auto& c : cases) {
        window->ShowLogFile(QString::fromLatin1(c.path));
        EXPECT_EQ(Find<QLabel>("Label48")->text(), QString::fromLatin1(c.label)) << c.path;
        EXPECT_EQ(DialogButtonStates(), kOnlyConfiguration) << c.path;
    }
    // A line too long for the label is shortened in its middle; the whole
    // path is the tooltip.
    const QString longPath = QStringLiteral("/0123456789abcdef/0123456789abcdef/") +
                             QString(120, QLatin1Char('x')) + QStringLiteral("/office.log");
    window->ShowLogFile(longPath);
    auto* label = Find<QLabel>("Label48");
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    // The folder has 156 characters, yet it gets no more than three lines above the file name. The
    // count is asserted because the checks below index into the list.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.last(), QStringLiteral("office.log"));
    // U+2026 is the ellipsis that stands for the part cut from the middle; it has to be in the
    // third line, the one that takes all the rest of the folder.
    EXPECT_TRUE(lines[2].contains(QChar(0x2026))) << lines[2].toStdString();
    for (const QString& line : lines) {
        // Measured in the label's own font, as the width of a line depends on its letters and not
        // just on their number.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width());
    }
    EXPECT_EQ(label->toolTip(), longPath);

    // A name without a folder is the program folder's, found whatever its case.
    window->ShowLogFile(QStringLiteral("WendMark.LOG"));
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
    window->ShowLogFile(QStringLiteral("missing.log"));
    EXPECT_EQ(DialogButtonStates(), kOnlyConfiguration);
}

TEST_F(MainWindowTest, AMissingLogIsSaidAndTheButtonsComeOnOnceASessionMakesIt) {
    window->ShowLogFile(QStringLiteral("later.log"));
    EXPECT_EQ(DialogButtonStates(), kOnlyConfiguration);
    EXPECT_EQ(Find<QLabel>("StatusStrip")->text().trimmed(), Message(kMsgNoLogYet));

    folder.Write(QStringLiteral("later.log"), "\r\n");
    // Nothing tells the window about the new file: it has to notice by itself while the wait runs
    // the event loop. The strip is read only afterwards, when its message should have gone.
    EXPECT_TRUE(QTest::qWaitFor([this] { return DialogButtonStates() == kAllEnabled; }));
    EXPECT_TRUE(Find<QLabel>("StatusStrip")->text().isEmpty());
}

TEST_F(MainWindowTest, DialogButtonsStayOffWhileTheConfigurationDialogIsOpen) {
    // Turned off first, so that the check below shows EnableDialogButtons leaving them off;
    // starting from enabled buttons it would test something else.
    window->DisableDialogButtons();
    app->SetConfigurationDialogOpen(true);
    window->EnableDialogButtons();
    EXPECT_EQ(DialogButtonStates(), kAllDisabled);
    app->SetConfigurationDialogOpen(false);
    window->EnableDialogButtons();
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
}

TEST_F(MainWindowTest, ConfigurationStaysOffBesideATrumpetSessionButNotBesideDialUpNetworking) {
    testing::OneWindowShown timer(program.TimerWindowTitle());
    services.windows.target = &timer;
    // Opening and closing a panel makes the window set its buttons anew, this time with the
    // timer's window to be found.
    Click("Command1");
    Click("CloseButton");
    EXPECT_EQ(DialogButtonStates(), (std::vector<bool>{true, true, true, true, false}));

    // With this dialer type the same timer window no longer holds the configuration button back,
    // though the lookup still finds it.
    program.settings.DialerType = Message(264);
    window->EnableDialogButtons();
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
    // `timer` ends with the test body, but the window lives until the fixture is destroyed; the
    // lookup must not point at it any longer by then.
    services.windows.target = nullptr;
}

TEST_F(MainWindowTest, CostTestPanelOpensWithTheFocusOnTheStartTimeAndClosesAgain) {
    Click("Command1");
    EXPECT_TRUE(Find("Dialogue_Frame")->isVisible());
    EXPECT_TRUE(Find("Test_Dialogue")->isVisible());
    EXPECT_EQ(Title(), Message(100));
    EXPECT_EQ(DialogButtonStates(), kAllDisabled);
    // focusWidget names the control that has the focus within this window, even when the desktop
    // has not made the window active; hasFocus would depend on that.
    EXPECT_EQ(window->focusWidget(), Find("StartTimeBox"));

    Click("CloseButton");
    EXPECT_TRUE(Find("Dialogue_Frame")->isHidden());
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
}

TEST_F(MainWindowTest, AboutOverTheCostTestReturnsToIt) {
    Click("Command1");
    Click("Command11");
    EXPECT_TRUE(Find("AboutBox")->isVisible());
    EXPECT_EQ(Title(), Message(113) + QLatin1Char(' ') + Message(1));
    // The About button is off while its panel is open, so the panel cannot be opened over itself.
    EXPECT_FALSE(Find<QPushButton>("Command11")->isEnabled());
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("about-panel")).isEmpty());

    Click("AboutClose");
    EXPECT_TRUE(Find("AboutBox")->isHidden());
    EXPECT_TRUE(Find("Test_Dialogue")->isVisible());
    EXPECT_TRUE(Find("Dialogue_Frame")->isVisible());
    EXPECT_EQ(Title(), Message(100));
    // Still off, because closing About uncovers the cost test, which is itself an open panel. With
    // About alone, as in the next test, closing it turns them on.
    EXPECT_EQ(DialogButtonStates(), kAllDisabled);
    EXPECT_TRUE(Find<QPushButton>("Command11")->isEnabled());
}

TEST_F(MainWindowTest, AboutAloneClosesTheDialoguePanel) {
    Click("Command11");
    EXPECT_EQ(DialogButtonStates(), kAllDisabled);
    Click("AboutClose");
    EXPECT_TRUE(Find("Dialogue_Frame")->isHidden());
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
    EXPECT_TRUE(Find<QPushButton>("Command11")->isEnabled());
}

TEST_F(MainWindowTest, EachNowEmptiesTheOtherPairOnceBothWereUsed) {
    Click("Command1");
    Click("StartNowButton");
    EXPECT_EQ(Text("StartTimeBox"), QStringLiteral("17:30:00"));
    // 17:30:00 and 65 seconds give 17:31:05. The start pair is filled at this point, so taking the
    // end time empties it.
    clock.Advance(65);
    Click("EndNowButton");
    EXPECT_EQ(Text("StartTimeBox"), QString());
    EXPECT_EQ(Text("EndTimeBox"), QStringLiteral("17:31:05"));
    clock.Advance(3600 * 16);  // past midnight: 9:31:05 the next morning
    Click("StartNowButton");
    EXPECT_EQ(Text("StartTimeBox"), QStringLiteral("9:31:05"));
    // The date box follows the clock as well: 16 hours on from 17:31:05 on the 15th is the 16th,
    // so a date remembered from the first click would fail here.
    EXPECT_EQ(Text("StartDateBox"), formats.ShortDate(QDate(2026, 12, 16)));
    EXPECT_EQ(Text("EndTimeBox"), QString());
    EXPECT_EQ(Text("EndDateBox"), QString());
}

TEST_F(MainWindowTest, SameDayCopiesTheDateAndEmptiesAnEndTimeNotAfterTheStart) {
    // The last two rows need the times compared as times. As text "10:00:00" sorts before
    // "9:59:00" and would be emptied, while "9:30:00" sorts after "18:00:00" and would be kept.
    // Equal times count as not after the start.
    const struct {
        const char* startTime;
        const char* endTime;
        const char* endTimeAfter;
    } cases[] = {
        {"9:00:00", "9:00:00", ""},
        {"9:00:01", "9:00:00", ""},
        {"9:59:00", "10:00:00", "10:00:00"},
        {"18:00:00", "9:30:00", ""},
    };
    Click("Command1");
    const QString day = formats.ShortDate(QDate(2026, 12, 15));
    for (const auto& c : cases) {
        Find<QLineEdit>("StartTimeBox")->setText(QString::fromLatin1(c.startTime));
        // Emptied in each round, so the day found there afterwards can only have been copied from
        // the end date and is not left over from the row before.
        Find<QLineEdit>("StartDateBox")->clear();
        Find<QLineEdit>("EndTimeBox")->setText(QString::fromLatin1(c.endTime));
        Find<QLineEdit>("EndDateBox")->setText(day);
        Click("SameDayButton");
        EXPECT_EQ(Text("StartDateBox"), day);
        EXPECT_EQ(Text("EndTimeBox"), QString::fromLatin1(c.endTimeAfter))
            << c.startTime << " to " << c.endTime;
    }
}

TEST_F(MainWindowTest, TestReportsTheChargesAndOkReturnsToTheBoxes) {
    SetUnitRates();

    Click("Command1");
    QTest::keyClicks(Find("StartTimeBox"), QStringLiteral("17:30:00"));
    Click("StartTodayButton");
    QTest::keyClicks(Find("EndTimeBox"), QStringLiteral("18:30:00"));
    Click("Command1");  // disabled while the panel is open: nothing happens
    // Three of the four boxes are filled; only the end date is missing.
    Click("TestButton");
    EXPECT_TRUE(Find("Test_Results")->isHidden()) << "an empty end date runs no test";

    Click("EndTodayButton");
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("cost-test-panel")).isEmpty());
    Click("TestButton");
    EXPECT_TRUE(Find("Test_Results")->isVisible());
    const QString report = Find<QLabel>("ResultLabel")->text();
    // 4.65 is 31 units of 0.15. The half hour to 18:00 holds 1800 / 90 = 20 units, the half hour
    // after it 1800 / 180 = 10, and the expected charge has one unit more than these 30.
    EXPECT_TRUE(report.contains(Message(28) + QStringLiteral(" = 4.65 Dollars")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(Message(150) + QStringLiteral("4.65 Dollars")))
        << report.toStdString();
    // The result swaps the panel's buttons: Test and Close give way to OK, and OK brings them
    // back.
    EXPECT_TRUE(Find("TestButton")->isHidden());
    EXPECT_TRUE(Find("CloseButton")->isHidden());
    EXPECT_TRUE(Find("OkButton")->isVisible());
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("cost-test-result")).isEmpty());

    Click("OkButton");
    EXPECT_TRUE(Find("Test_Results")->isHidden());
    EXPECT_TRUE(Find("OkButton")->isHidden());
    EXPECT_TRUE(Find("TestButton")->isVisible());
    EXPECT_TRUE(Find("CloseButton")->isVisible());

    // By keyboard: Enter in a box runs the test, Enter on OK returns.
    QTest::keyClick(Find("EndTimeBox"), Qt::Key_Return);
    EXPECT_TRUE(Find("Test_Results")->isVisible());
    Find("OkButton")->setFocus();
    QTest::keyClick(Find("OkButton"), Qt::Key_Return);
    EXPECT_TRUE(Find("Test_Results")->isHidden());
}

// The volume box prices the data beside the time; a volume that is no
// number runs no test, as an unreadable time does.
TEST_F(MainWindowTest, TestPricesTheVolumeTypedInMegabytes) {
    // Set before SetUnitRates, whose last step derives the rate values from the settings.
    program.settings.DataPrice = QStringLiteral("0.25");
    SetUnitRates();

    Click("Command1");
    EXPECT_EQ(Find<QLabel>("VolumeLabel")->text(), Message(kMsgCostTestVolume));
    QTest::keyClicks(Find("StartTimeBox"), QStringLiteral("17:30:00"));
    Click("StartTodayButton");
    QTest::keyClicks(Find("EndTimeBox"), QStringLiteral("18:30:00"));
    Click("EndTodayButton");
    QTest::keyClicks(Find("VolumeBox"), QStringLiteral("13 MB"));
    Click("TestButton");
    EXPECT_TRUE(Find("Test_Results")->isHidden()) << "a volume that is no number prices nothing";

    // keyClicks types at the cursor and adds to what is there, so the old entry has to go first.
    Find<QLineEdit>("VolumeBox")->clear();
    // The formats are those of the C locale, whose decimal mark is a point, yet a comma has to
    // work too: this reads as 13.5.
    QTest::keyClicks(Find("VolumeBox"), QStringLiteral("13,5"));
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("cost-test-volume")).isEmpty());
    QTest::keyClick(Find("VolumeBox"), Qt::Key_Return);
    ASSERT_TRUE(Find("Test_Results")->isVisible());
    const QString report = Find<QLabel>("ResultLabel")->text();
    // 13.5 MB at 0.25 make 3.375, shown as 3.38. The time costs 4.65 as in the test before, and
    // the two together give the 8.03 checked below.
    EXPECT_TRUE(report.contains(Message(kMsgDataChargeLabel) + QStringLiteral(" = 3.38 Dollars")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(Message(150) + QStringLiteral("8.03 Dollars")))
        << report.toStdString();
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("cost-test-volume-result")).isEmpty());
}

TEST_F(MainWindowTest, UnreadableEntriesShowNoReport) {
    Click("Command1");
    // The other three boxes get good entries, so this one alone keeps the report away.
    Find<QLineEdit>("StartTimeBox")->setText(QStringLiteral("half past five"));
    Click("StartTodayButton");
    Find<QLineEdit>("EndTimeBox")->setText(QStringLiteral("18:30:00"));
    Click("EndTodayButton");
    Click("TestButton");
    EXPECT_TRUE(Find("Test_Results")->isHidden());
    EXPECT_TRUE(Find("TestButton")->isVisible());
}

TEST_F(MainWindowTest, HotSpotDoubleClickShowsTheStatisticsTitleAndLeavesTheButtons) {
    QWidget* focus = window->focusWidget();
    QTest::mouseDClick(Find("HotSpot"), Qt::LeftButton);
    EXPECT_TRUE(Find("Dialogue_Frame")->isVisible());
    EXPECT_EQ(Title(), Message(72));
    // Unlike the panels opened by a button, this one leaves the five dialog buttons on and does
    // not take the focus.
    EXPECT_EQ(DialogButtonStates(), kAllEnabled);
    EXPECT_EQ(window->focusWidget(), focus);
}

TEST_F(MainWindowTest, SavedPositionIsTakenAndGivenBackInTwips) {
    program.windows.mainLeft = 1500;
    program.windows.mainTop = 900;
    window->PlaceAtSavedPosition();
    // A pixel is 15 twips: 1500 / 15 = 100 and 900 / 15 = 60. On the way back 120 * 15 = 1800 and
    // 75 * 15 = 1125.
    EXPECT_EQ(window->pos(), QPoint(100, 60));
    window->move(120, 75);
    window->StorePosition();
    EXPECT_EQ(program.windows.mainLeft, 1800);
    EXPECT_EQ(program.windows.mainTop, 1125);
}

TEST_F(MainWindowTest, TestOfAnEndBeforeTheStartSaysSoInsteadOfAPrice) {
    program.settings.UnitPrice = QStringLiteral("0.15");
    program.settings.CurrencyName = QStringLiteral("Dollars");
    Click("Command1");
    QTest::keyClicks(Find("StartTimeBox"), QStringLiteral("18:30:00"));
    Click("StartTodayButton");
    QTest::keyClicks(Find("EndTimeBox"), QStringLiteral("17:30:00"));
    Click("EndTodayButton");
    Click("TestButton");
    EXPECT_TRUE(Find("Test_Results")->isVisible());
    // The whole text is compared, not just looked for, so no charge can stand beside the message.
    EXPECT_EQ(Find<QLabel>("ResultLabel")->text(), Message(kMsgEndBeforeStart));
    EXPECT_FALSE(SaveScreenshot(*window, QStringLiteral("cost-test-end-before-start")).isEmpty());

    Click("OkButton");
    EXPECT_TRUE(Find("Test_Results")->isHidden());
    // OK closes only the result; the entry stays in its box to be corrected.
    EXPECT_EQ(Text("EndTimeBox"), QStringLiteral("17:30:00"));
}

// Saved on a larger screen, moved partly off it, or a position a compositor
// made up: the window comes up wholly on the screen, as near as it can.
TEST_F(MainWindowTest, SavedPositionOffTheScreenIsBroughtOntoIt) {
    // The expected places are worked out from the screen the test runs on, less the space that
    // panels of the desktop take.
    const QRect area = window->screen()->availableGeometry();
    const struct {
        qint16 left;
        qint16 top;
        // QRect::right() and bottom() name the last pixel inside, hence the + 1 to reach the edge.
        // The saved 30000 twips are 2000 pixels; only the side that lies off the screen is moved,
        // and the 1500 beside it still gives 100.
        QPoint expected;
    } cases[] = {
        {-120, -450, area.topLeft()},
        {30000, 1500, QPoint(area.right() + 1 - window->frameGeometry().width(), 100)},
        {1500, 30000, QPoint(100, area.bottom() + 1 - window->frameGeometry().height())},
    };
    for (const auto& c : cases) {
        program.windows.mainLeft = c.left;
        program.windows.mainTop = c.top;
        window->PlaceAtSavedPosition();
        EXPECT_EQ(window->pos(), c.expected) << c.left << "," << c.top;
        // The frame counts too: title bar and borders have to be on the screen, not just the
        // window's content.
        EXPECT_TRUE(area.contains(window->frameGeometry()));
    }
}

}  // namespace
}  // namespace wendmark
