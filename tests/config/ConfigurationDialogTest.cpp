// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "core/config/Settings.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/Profile.h"
#include "gui/config/ConfigurationDialog.h"
#include "gui/log/Browser.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"
#include "support/Controls.h"
#include "support/ManualClock.h"
#include "support/RecordingBoxes.h"
#include "support/Screenshot.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark {
namespace {

// Drives the configuration dialog as a user does, with clicks on named controls, typed text and
// focus changes, then checks the fields, the live settings record and the files in a temporary
// folder. The fixture builds an App over a Program made of test services, and Open has to run
// before Find, Field, Tab or TypeAndLeave, which look inside the dialog it stores. A field's
// action runs when the focus leaves it, so typing names a second field to go to. OpenPicker
// searches the top-level windows for a visible Browser and gives null when there is none, which
// lets a test tell a refused picker from an opened one.
Browser* OpenPicker() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* picker = qobject_cast<Browser*>(widget);
            picker != nullptr && picker->isVisible()) {
            return picker;
        }
    }
    return nullptr;
}

// The App works on this very Program: the tests change program.settings before Open to prepare a
// state, and read the same record afterwards to see what the dialog did. Replacing the Program
// with a copy would break both directions.
class ConfigurationDialogTest : public ::testing::Test {
  protected:
    // The messages, folder, separator and settings are put in place before the App is built from
    // the Program, and the main window is prepared before a test opens the dialog over it.
    ConfigurationDialogTest()
        : clock(QDateTime(QDate(2026, 12, 15), QTime(17, 30))), formats(QLocale::c()) {
        program.messages = ShippedCatalogue();
        program.programFolder = folder.path();
        program.timeSeparator = QStringLiteral(":");
        ResetSettings(program.settings, folder.path());
        app = std::make_unique<App>(program);
        app->mainWindow().PrepareMainWindow();
    }
    ~ConfigurationDialogTest() override {
        // The destructor's body runs before the members go, so a dialog still open is deleted
        // while the App and Program it works on are alive.
        if (dialog != nullptr) {
            delete dialog.data();
        }
    }

    void Open(ConfigurationStart start = ConfigurationStart::Pages) {
        OpenConfigurationDialog(*app, 0, start);
        // The dialog is not handed back by the call, so it is looked up by object name. The
        // visibility test passes over a closed dialog that has not been deleted yet.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("Configuration") && widget->isVisible()) {
                dialog = widget;
            }
        }
        ASSERT_NE(dialog, nullptr);
        // Focus changes reach the fields only in an active window. Without this wait, setFocus
        // would not set off the leave actions, and the hasFocus checks would fail.
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    // The default QWidget serves for controls whose exact class does not matter to the test, such
    // as the spins and Option1(0).
    template <typename Widget = QWidget>
    Widget* Find(const QString& name) const {
        return testing::FindControl<Widget>(*dialog, name);
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(QLatin1String(name)); }
    // Pages are counted from 0 and are changed by clicking their label, so Tab(3) clicks
    // Label14(3).
    void Tab(int index) const {
        QTest::mouseClick(Find<QLabel>(QStringLiteral("Label14(%1)").arg(index)), Qt::LeftButton);
    }
    // Types into a field and leaves it for another, as a user does.
    void TypeAndLeave(const char* name, const QString& text, const char* next) const {
        // Selecting everything first makes the typed text replace the old one instead of joining
        // it. The next field has to be on the page now shown, since a hidden field cannot take the
        // focus and the action would not run.
        QLineEdit* field = Field(name);
        field->setFocus();
        field->selectAll();
        testing::TypeText(field, text);
        Field(next)->setFocus();
    }

    // Members are built in this order and destroyed in reverse: the services come before the
    // Program that is initialised from them, and the App goes before the Program it was given.
    TempFolder folder;
    ManualClock clock;
    LocaleFormats formats;
    RecordingBoxes boxes;
    testing::TestServices services;
    Program program{{clock, formats, boxes, services.windows, services.sounds, services.links,
                     services.counters}};
    std::unique_ptr<App> app;
    // A QPointer turns null by itself when the dialog is deleted, whether by a test or by the
    // dialog's own closing, so the null checks in this file can be relied on.
    QPointer<QWidget> dialog;
};

// One click on one arrow: the page to show, the object name of the spin, the field it steps, the
// text before, the direction and the text after.
struct ArrowCase {
    int page;
    const char* spin;
    const char* field;
    const char* start;
    bool up;
    const char* expected;
};

TEST_F(ConfigurationDialogTest, EverySpinCaseThroughTheArrows) {
    Open();
    // Two spins can serve one field. Spin3(6) steps the minutes of Text5, so 10:59 up gives 10:00
    // with the hour unchanged, while Spin3(7) steps its hours, so 0:30 down gives 23:30. Times
    // wrap; numbers stop at their ends, as with 999 up and 0 down. AllowanceSpin moves by 100, so
    // 1024 becomes 1124 and 50 down stops at 0. Text1 at 1.50 goes down a whole step to 0.00, not
    // 0.50, but 3.20 in Text4 goes to 2.20.
    const ArrowCase cases[] = {
        {2, "Spin2(0)", "Text12", "999", true, "999"},
        {2, "Spin2(0)", "Text12", "0", false, "0"},
        {2, "Spin2(1)", "Text25", " 30", true, "31"},
        {0, "Spin3(6)", "Text5", "10:59", true, "10:00"},
        {0, "Spin3(7)", "Text5", "0:30", false, "23:30"},
        {0, "Spin3(13)", "Text6", "23:15", true, "0:15"},
        {0, "Spin3(12)", "Text6", "8:00", false, "8:59"},
        {0, "Spin3(0)", "Text24", "0.00", false, "0.00"},
        {0, "Spin3(1)", "Text24", "0.05", true, "1.05"},
        {0, "Spin3(3)", "Text1", "1.50", false, "0.00"},
        {0, "Spin3(9)", "Text4", "3.20", false, "2.20"},
        {0, "Spin3(2)", "Text1", "0.01", false, "0.00"},
        {0, "Spin3(5)", "Text23", "0", false, "0"},
        {0, "Spin3(11)", "Text22", "60", true, "61"},
        {0, "Spin3(5)", "Text23", "999", true, "999"},
        {0, "Spin3(7)", "Text5", "123:45", true, "0:45"},
        {1, "Spin1(0)", "Text7", "0.00", false, "0.00"},
        {1, "Spin1(1)", "Text7", "0.5", true, "1.50"},
        {0, "DataPriceSpin(0)", "DataPriceBox", "0,25", true, "0.26"},
        {0, "DataPriceSpin(1)", "DataPriceBox", "0.50", false, "0.00"},
        {2, "AllowanceSpin", "AllowanceField", "1024", true, "1124"},
        {2, "AllowanceSpin", "AllowanceField", "50", false, "0"},
        {2, "BillingDaySpin", "BillingDayField", "31", true, "31"},
        {2, "BillingDaySpin", "BillingDayField", "1", false, "1"},
        {2, "AllowanceAlarmSpin", "AllowanceAlarmField", "80", true, "81"},
    };
    for (const ArrowCase& c : cases) {
        Tab(c.page);
        QLineEdit* field = Field(c.field);
        // Several cases share a field, so the start text is set outright and does not depend on
        // what the case before left there.
        field->setText(QString::fromUtf8(c.start));
        auto* spin = Find(QString::fromUtf8(c.spin));
        // Both arrows are children of the spin with the same two names in each spin, so the search
        // has to start at the spin and not at the dialog.
        auto* arrow = spin->findChild<QToolButton*>(QLatin1String(c.up ? "Up" : "Down"));
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.expected)) << c.spin << " " << c.start;
        // The click has to hand the focus to the stepped field, so that the keyboard carries on
        // there and leaving it later runs its action.
        EXPECT_TRUE(field->hasFocus()) << c.spin;
    }
}

// Up steps the last part of the time by one and Page Down the hour by one: 8:00 becomes 8:01, then
// 7:01.
TEST_F(ConfigurationDialogTest, ArrowKeysInAFieldStepItToo) {
    Open();
    Tab(0);
    QLineEdit* start = Field("Text5");
    start->setText(QStringLiteral("8:00"));
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Up);
    EXPECT_EQ(start->text(), QStringLiteral("8:01"));
    QTest::keyClick(start, Qt::Key_PageDown);
    EXPECT_EQ(start->text(), QStringLiteral("7:01"));
}

TEST_F(ConfigurationDialogTest, LeavingFieldsRunsTheirActions) {
    Open();
    Tab(0);
    // The price goes in first because both calculations below use it. It reaches the settings
    // record on leaving the field, with no save.
    TypeAndLeave("Text24", QStringLiteral("0.10"), "Text23");
    EXPECT_EQ(program.settings.UnitPrice, QStringLiteral("0.10")) << "at once, unsaved";
    // 1200 is cut to its last three digits, and the rate follows from what is left: 3600 / 200 =
    // 18 units an hour at 0.10 give 1.80.
    TypeAndLeave("Text23", QStringLiteral("1200"), "Text22");
    EXPECT_EQ(Field("Text23")->text(), QStringLiteral("200"));
    EXPECT_EQ(Field("Text1")->text(), QStringLiteral("1.80"));
    // The same sum run backwards: a rate of 3.60 at 0.10 a unit means 36 units an hour, and 3600 /
    // 36 = 100 seconds for each.
    TypeAndLeave("Text4", QStringLiteral("3.60"), "Text24");
    EXPECT_EQ(Field("Text22")->text(), QStringLiteral("100"));

    Tab(3);
    // The currency word is copied to labels on leaving the field. Find reaches them by name
    // whatever page is shown.
    TypeAndLeave("Text2", QStringLiteral("Euro"), "Text9");
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label28"))->text(), QStringLiteral("Euro"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label23"))->text(), QStringLiteral("Euro"));
    // A bare name gets the program folder and ".log", and leaving the field also creates the file.
    TypeAndLeave("Text9", QStringLiteral("calls"), "Text2");
    EXPECT_EQ(Field("Text9")->text(), folder.file(QStringLiteral("calls.log")));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("calls.log"))));

    // The file has to exist before the field is left, because a sound that is not found empties
    // its field, as "bell" does below. A sound in the program folder is shown by its name without
    // the folder.
    folder.Write(QStringLiteral("ring.wav"), "RIFF");
    Tab(4);
    TypeAndLeave("Text10", QStringLiteral("ring"), "Text11");
    EXPECT_EQ(Field("Text10")->text(), QStringLiteral("ring.wav"));
    TypeAndLeave("Text11", QStringLiteral("bell"), "Text10");
    EXPECT_EQ(Field("Text11")->text(), QString()) << "no such sound";
}

// Paths near the settings file's 254-character limit for other values: the
// ".log" that leaving the field adds stays, and Save stores that path.
TEST_F(ConfigurationDialogTest, LongLogPathIsStoredAsTyped) {
    // With ".log" added these become 255 and 258 characters, one just past the limit of 254 and
    // one where the typed text alone already fills it.
    for (const int length : {251, 254}) {
        SCOPED_TRACE(length);
        // The 6 are the slash before the subfolder and the five characters of "/call". With a
        // folder path of 30 characters and a length of 251, the subfolder gets 215 letters: 30 + 1
        // + 215 + 5 = 251. The assertion on the size below guards this sum.
        const QString sub = QString(length - int(folder.path().size()) - 6, QLatin1Char('d'));
        ASSERT_TRUE(QDir(folder.path()).mkpath(sub));
        const QString typed = folder.file(sub + QStringLiteral("/call"));
        ASSERT_EQ(typed.size(), length);
        Open();
        Tab(3);
        TypeAndLeave("Text9", typed, "Text2");
        EXPECT_EQ(Field("Text9")->text(), typed + QStringLiteral(".log"));
        EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral(".log")));
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
        // The file is read directly, not through the settings loader, so a path cut on writing
        // would show here even if the record in memory were whole.
        EXPECT_EQ(ReadProfileText(folder.file(QStringLiteral("wendmark.cfg")),
                                  program.messages[kMsgExit], program.messages[kMsgLogFileKey], {}),
                  typed + QStringLiteral(".log"));
        EXPECT_EQ(program.settings.LogFilePath, typed + QStringLiteral(".log"));
        // The second length needs a dialog of its own. If the save has already deleted this one,
        // the pointer is null and there is nothing left to do.
        if (dialog != nullptr) {
            delete dialog.data();
        }
    }
}

// The price of data, typed with a decimal comma, is saved with a point with
// its choice and comes back into the dialog; a price that is no amount is
// refused like any other.
TEST_F(ConfigurationDialogTest, DataPriceIsSavedAndReadBack) {
    // The default locale is set before the dialog opens, so that the fields are filled under it.
    // Even in German the stored amount is shown with a point, as the first check expects.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Open();
    Tab(0);
    EXPECT_EQ(Field("DataPriceBox")->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(Find<QLabel>(QStringLiteral("DataPriceLabel"))
                    ->toolTip()
                    .contains(QStringLiteral("1,048,576 bytes")));
    TypeAndLeave("DataPriceBox", QStringLiteral("0,25"), "Text24");
    QTest::mouseClick(Find<QCheckBox>(QStringLiteral("ReceivedOnlyCheck")), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    const QString file = folder.file(QStringLiteral("wendmark.cfg"));
    // Reads the file anew on each call, so the checks after each save see what is on disk and not
    // what the dialog holds.
    auto stored = [&](int key) {
        return ReadProfileText(file, program.messages[kMsgExit], program.messages[key], {});
    };
    EXPECT_EQ(stored(kMsgDataPriceKey), QStringLiteral("0.25"));
    EXPECT_EQ(stored(kMsgDataReceivedOnlyKey), QStringLiteral("True"));
    EXPECT_EQ(program.settings.DataPrice, QStringLiteral("0.25"));
    EXPECT_TRUE(program.settings.DataPriceReceivedOnly);
    // The old dialog has to go before the second Open, so that the fields checked next belong to a
    // dialog filled from the loaded record.
    delete dialog.data();

    // Loading into a fresh record makes sure the price and its choice come from the file and not
    // from values left in memory.
    SettingsRecord read;
    ASSERT_TRUE(LoadSettings(
        read, file,
        SettingsContext{program.messages, program.timeSeparator, program.programFolder}));
    program.settings = read;
    Open();
    Tab(0);
    EXPECT_EQ(Field("DataPriceBox")->text(), QStringLiteral("0.25"));
    EXPECT_TRUE(Find<QCheckBox>(QStringLiteral("ReceivedOnlyCheck"))->isChecked());

    // The text after the number makes this no amount. Save then shows a box, and the file keeps
    // the 0.25 of the earlier save.
    TypeAndLeave("DataPriceBox", QStringLiteral("0,25 EUR"), "Text24");
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    EXPECT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(stored(kMsgDataPriceKey), QStringLiteral("0.25")) << "nothing was saved";
    // The default locale belongs to the whole process, so it is set to C again for the tests that
    // run after this one.
    QLocale::setDefault(QLocale::c());
}

TEST_F(ConfigurationDialogTest, LongCurrencyWordStaysInItsPlace) {
    Open();
    Tab(3);
    const QString word = QStringLiteral("Schweizer Franken");
    TypeAndLeave("Text2", word, "Text9");
    // These labels have room for short words. A word that does not fit has to be shortened until
    // it does, measured in the label's own font, and the tooltip then carries the whole word.
    for (const char* name : {"Label28", "Label29", "Label65", "Label23"}) {
        const auto* label = Find<QLabel>(QLatin1String(name));
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << name;
        EXPECT_TRUE(label->text() == word || label->toolTip() == word) << name;
    }
    // Band A's word ends before band B's field begins.
    EXPECT_LT(Find<QLabel>(QStringLiteral("Label29"))->geometry().right(),
              Field("Text4")->geometry().left());
}

TEST_F(ConfigurationDialogTest, DialogMovesByItsTitleStrip) {
    Open();
    auto* strip = Find<QLabel>(QStringLiteral("Label49"));
    const QPoint before = dialog->pos();
    const QPoint grip = strip->rect().center();
    // The global position is worked out at each call from where the strip is at that moment. After
    // the drag the same local point lies 40, 30 further on the screen, so the release below also
    // checks that letting go adds no second move.
    const auto send = [strip](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, strip->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPoint(40, 30), Qt::LeftButton);
    // Qt reports the buttons still held after the event, so a release of the last button carries
    // none.
    send(QEvent::MouseButtonRelease, grip + QPoint(40, 30), Qt::NoButton);
    EXPECT_EQ(dialog->pos(), before + QPoint(40, 30));
    // Once the button is up, the mouse moves nothing.
    send(QEvent::MouseMove, grip + QPoint(90, 90), Qt::NoButton);
    EXPECT_EQ(dialog->pos(), before + QPoint(40, 30));
}

TEST_F(ConfigurationDialogTest, ChangesAreTrackedForTheQuitQuestion) {
    Open();
    auto* saveAs = Find<QPushButton>(QStringLiteral("Save_Button"));
    EXPECT_FALSE(saveAs->isEnabled());
    EXPECT_FALSE(app->configurationChanged());
    EXPECT_TRUE(app->configurationDialogOpen());
    // The alarm is on in the settings the fixture resets to, so one click on Check2 switches it
    // off. That counts as a change and hides the alarm's field.
    Tab(2);
    QTest::mouseClick(Find<QCheckBox>(QStringLiteral("Check2")), Qt::LeftButton);
    EXPECT_TRUE(app->configurationChanged());
    EXPECT_TRUE(saveAs->isEnabled());
    EXPECT_FALSE(Field("Text12")->isVisible()) << "the alarm was on and is off now";
    // Leaving by Command50 drops the mark of a change together with the open dialog, so no
    // question about unsaved changes remains.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command50")), Qt::LeftButton);
    EXPECT_FALSE(app->configurationDialogOpen());
    EXPECT_FALSE(app->configurationChanged());
}

TEST_F(ConfigurationDialogTest, BrokenConfigurationCanOnlyBeLeftBySaving) {
    // Set before the dialog opens, which is when the close button's state is decided for the check
    // below.
    program.configurationProblem = true;
    Open();
    auto* close = Find<QPushButton>(QStringLiteral("Command50"));
    EXPECT_FALSE(close->isEnabled());
    // The button is not the only way out: a close request to the window itself has to be turned
    // down as well.
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());

    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    // Lets waiting events run, since the dialog may delete itself later than the click. The next
    // check accepts a deleted dialog as well as a hidden one.
    QTest::qWait(0);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_FALSE(program.configurationProblem);
    // One save writes both files, clears the problem, and brings the file's name in capitals into
    // the main window's title.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("wendmark.cfg"))));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("wendmark.ini"))));
    EXPECT_EQ(app->mainWindow().windowTitle(),
              program.messages[1] + QStringLiteral(" (WENDMARK.CFG)"));
    EXPECT_TRUE(app->mainWindow().findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
}

TEST_F(ConfigurationDialogTest, SettingsFileThatCannotBeWrittenIsNamedAndKeptWhole) {
    // A folder where the settings file should be: it cannot be written, and
    // whatever the folder holds stays.
    const QString path = folder.file(QStringLiteral("office.cfg"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("office.cfg")));
    folder.Write(QStringLiteral("office.cfg/kept.txt"), "kept");
    program.settings.SettingsFilePath = path;
    Open();
    Tab(3);
    // A real change is needed here: after the failed save it has to be still marked as unsaved,
    // which the last check looks at.
    TypeAndLeave("Text2", QStringLiteral("Euro"), "Text9");
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    // Exactly one box, and it has to name the path, so the user learns which file could not be
    // written.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains(path)) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(folder.Read(QStringLiteral("office.cfg/kept.txt")), "kept");
    EXPECT_TRUE(dialog->isVisible()) << "nothing is lost: the dialog stays";
    EXPECT_TRUE(app->configurationChanged());
}

TEST_F(ConfigurationDialogTest, BrowseButtonsPutThePickedFileIntoFieldAndSetting) {
    folder.Write(QStringLiteral("office.log"), "\r\n");
    Open();
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Browse9")), Qt::LeftButton);
    // The click returns while the picker stays open, which is what lets the test find it and fill
    // it in.
    Browser* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    // The picker shows a different confirming button for each use in these tests: 0 for the log, 3
    // for opening a settings file and 6 for this sound.
    EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("Command12(0)"))->isVisible());
    picker->findChild<QLineEdit*>(QStringLiteral("Text18"))
        ->setText(folder.file(QStringLiteral("office.log")));
    picker->ConfirmPick();
    EXPECT_EQ(Field("Text9")->text(), folder.file(QStringLiteral("office.log")));
    EXPECT_EQ(program.settings.LogFilePath, folder.file(QStringLiteral("office.log")));

    Tab(4);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Browse26")), Qt::LeftButton);
    picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("Command12(6)"))->isVisible());
    // An extension with no name before it counts as no sound, so both the field and the setting
    // end up empty instead of holding a path to ".wav".
    picker->findChild<QLineEdit*>(QStringLiteral("Text18"))
        ->setText(folder.file(QStringLiteral(".wav")));
    picker->ConfirmPick();
    EXPECT_EQ(Field("Text26")->text(), QString()) << "no name: no sound";
    EXPECT_EQ(program.settings.CoinSound, QString());
}

TEST_F(ConfigurationDialogTest, WeekendsAndTheTimesUpActionTakeEffectAtOnce) {
    Open();
    Tab(0);
    QTest::mouseClick(Find<QCheckBox>(QStringLiteral("Check1")), Qt::LeftButton);
    EXPECT_TRUE(program.settings.WeekendsAtBandB);
    Tab(2);
    QTest::mouseClick(Find(QStringLiteral("Option1(0)")), Qt::LeftButton);
    // The reset settings hold 1 here, so 0 shows that the click reached the record without a save.
    EXPECT_EQ(program.settings.TimesUpAction, 0);
    EXPECT_TRUE(app->configurationChanged());
}

TEST_F(ConfigurationDialogTest, OpenReadsAnotherSettingsFileIntoTheDialog) {
    // The section name comes from message 10, as the loader looks for it. The file sets the
    // currency alone; the other values take their read defaults.
    folder.Write(QStringLiteral("office.cfg"),
                 "[" + program.messages[10].toUtf8() + "]\r\nCurrency=Kroner\r\n");
    Open();
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command13")), Qt::LeftButton);
    Browser* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), program.messages[127]);
    EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("Command12(3)"))->isVisible());
    // A bare name is enough: the picker's result gets the program folder and ".cfg".
    picker->findChild<QLineEdit*>(QStringLiteral("Text18"))->setText(QStringLiteral("office"));
    picker->ConfirmPick();
    EXPECT_EQ(program.settings.SettingsFilePath, folder.file(QStringLiteral("office.cfg")));
    EXPECT_EQ(Field("Text2")->text(), QStringLiteral("Kroner"));
    EXPECT_FALSE(app->configurationChanged()) << "filled afresh";
    EXPECT_EQ(app->mainWindow().windowTitle(),
              program.messages[1] + QStringLiteral(" (OFFICE.CFG)"));
}

TEST_F(ConfigurationDialogTest, WhileASessionRunsOpeningIsRefusedAndSavingWarns) {
    // A shown window with the timer's title is how a running session is recognised, so the target
    // is set before the first click.
    testing::OneWindowShown session(program.TimerWindowTitle());
    services.windows.target = &session;
    Open();
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command13")), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), QStringList{program.messages[229]});
    EXPECT_EQ(OpenPicker(), nullptr);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command21")), Qt::LeftButton);
    // The second box is the warning at saving. value(1) gives an empty string if no second box
    // came, so the check fails without reading past the list.
    EXPECT_EQ(boxes.Texts().value(1), program.messages[228]);
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("wendmark.cfg"))))
        << "saved all the same";
}

TEST_F(ConfigurationDialogTest, ScreenshotsOfEveryPage) {
    // Values other than the defaults, so that the pictures show filled pages with rates worked out
    // from them.
    program.settings.UnitPrice = QStringLiteral("0.12");
    program.settings.BandASecondsPerUnit = QStringLiteral("90");
    program.settings.BandBSecondsPerUnit = QStringLiteral("240");
    program.settings.BandAStart = QStringLiteral("8:00");
    program.settings.BandBStart = QStringLiteral("18:00");
    program.settings.TimeRate = QStringLiteral("1.50");
    program.settings.DataPrice = QStringLiteral("0.25");
    program.settings.DataPriceReceivedOnly = true;
    Open(ConfigurationStart::WelcomePage);
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("configuration-welcome")).isEmpty());
    // Needs one name for each page up to kPageCount, in page order, because the loop below uses
    // the page number as its index.
    const char* names[] = {"rates", "time-rate", "timers", "other", "sounds"};
    for (int page = 0; page < ConfigurationDialog::kPageCount; ++page) {
        Tab(page);
        // The window title repeats the text of the title strip, so both have to change when the
        // page does.
        EXPECT_EQ(dialog->windowTitle(), program.messages[1] + QStringLiteral(" - ") +
                                             Find<QLabel>(QStringLiteral("Label49"))->text());
        EXPECT_FALSE(
            SaveScreenshot(*dialog,
                           QStringLiteral("configuration-%1").arg(QLatin1String(names[page])))
                .isEmpty());
    }
}

}  // namespace
}  // namespace wendmark
