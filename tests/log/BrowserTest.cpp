// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "core/common/Messages.h"
#include "core/config/Settings.h"
#include "core/platform/LocaleFormats.h"
#include "gui/config/SettingsFileChoice.h"
#include "gui/log/Browser.h"
#include "gui/startup/App.h"
#include "support/Controls.h"
#include "support/RecordingBoxes.h"
#include "support/Screenshot.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark {
namespace {

// These tests drive the file picker through its real widgets on a temporary folder. A test opens a
// picker directly with a purpose, a pattern and perhaps a current value, or lets
// ChooseSettingsFile open one and then looks it up among the application's windows. It then types,
// clicks or follows folders, and checks the path box, the file list and what came back. For
// pickers opened directly, the callbacks fill the list of picked paths and the count of cancels.
// Where the program opens the picker, its settings and message boxes show the result.
class BrowserTest : public ::testing::Test {
  protected:
    BrowserTest() : formats(QLocale::c()) {
        program.messages = ShippedCatalogue();
        program.programFolder = folder.path();
        program.timeSeparator = QStringLiteral(":");
    }
    // This body runs before the members are destroyed, so the picker goes while the program and
    // its messages still exist. It also keeps a picker left open by one test from being found by
    // ShownPicker in the next.
    ~BrowserTest() override {
        if (picker != nullptr) {
            delete picker.data();
        }
    }

    PickerContext Picking() const { return {program.messages, program.programFolder}; }

    // An empty current value means that nothing is proposed, and the picker then chooses the text
    // of the path box itself.
    void Open(PickPurpose purpose, const QString& pattern, const QString& current = {}) {
        PickRequest request;
        request.purpose = purpose;
        request.pattern = pattern;
        request.currentValue = current;
        picker = Browser::Open(
            Picking(), request, [this](const QString& path) { picked.append(path); },
            [this] { ++cancels; });
    }
    // The picker that an opener of the program showed.
    static Browser* ShownPicker() {
        // ChooseSettingsFile does not hand its picker back, so it is found by type. The first
        // match wins, which is why only one picker should exist at that time.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* browser = qobject_cast<Browser*>(widget)) {
                return browser;
            }
        }
        return nullptr;
    }
    template <typename Widget = QWidget>
    Widget* Find(const QString& name) const {
        // The picker is dereferenced here, so it must be open and not yet deleted.
        return testing::FindControl<Widget>(*picker, name);
    }
    QLineEdit* PathBox() const { return Find<QLineEdit>(QStringLiteral("Text18")); }
    // The names come in the order in which the list shows them, so comparisons also check the
    // sorting.
    QStringList Files() const {
        QStringList names;
        auto* list = Find<QListWidget>(QStringLiteral("File1"));
        for (int i = 0; i < list->count(); ++i) {
            names.append(list->item(i)->text());
        }
        return names;
    }
    // This confirms by a direct call and not by a key press. The way from the Enter key to the
    // same result has a test of its own.
    void Type(const QString& text) const {
        PathBox()->setText(text);
        picker->ConfirmPick();
    }

    TempFolder folder;
    LocaleFormats formats;
    testing::TestServices services;
    // The program is built from the formats and services, and members are initialised in the order
    // of their declaration, so those two must stay above it.
    Program program{{services.clock, formats, services.boxes, services.windows, services.sounds,
                     services.links, services.counters}};
    // A QPointer turns null when the picker is destroyed, so the tests and the destructor can tell
    // whether it still exists.
    QPointer<Browser> picker;
    QStringList picked;
    int cancels = 0;
};

TEST_F(BrowserTest, OpensOnTheFolderWithItsFilesRegardlessOfCase) {
    folder.Write(QStringLiteral("WENDMARK.CFG"), "");
    folder.Write(QStringLiteral("office.cfg"), "");
    folder.Write(QStringLiteral("notes.txt"), "");
    Open(PickPurpose::OpenSettings, QStringLiteral("*.cfg"));
    // The pattern "*.cfg" also matches "WENDMARK.CFG", and the order ignores case: sorting by
    // character code would put the capitals before "office.cfg".
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("office.cfg"), QStringLiteral("WENDMARK.CFG")}));
    EXPECT_EQ(PathBox()->text(), folder.file(QStringLiteral("office.cfg")));
    EXPECT_EQ(picker->windowTitle(), program.messages[kMsgChooseFile]);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label26"))->text(), program.messages[kMsgChooseFile]);
    // Of the buttons numbered 0 to 8, opening a settings file shows only number 3.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(Find<QPushButton>(QStringLiteral("Command12(%1)").arg(i))->isVisible(), i == 3);
    }
    // The root comes first and the home folder second. Other entries may vary with the machine, so
    // they are only checked for not lying under "/proc".
    auto* drives = Find<QComboBox>(QStringLiteral("Drive1"));
    EXPECT_EQ(drives->itemText(0), QStringLiteral("/"));
    EXPECT_EQ(drives->findText(QDir::homePath()), 1);
    for (int i = 0; i < drives->count(); ++i) {
        EXPECT_FALSE(drives->itemText(i).startsWith(QStringLiteral("/proc"))) << i;
    }
    // The folder list reaches from "/" down to the folder.
    auto* folders = Find<QListWidget>(QStringLiteral("Dir1"));
    EXPECT_EQ(folders->item(0)->text(), QStringLiteral("/"));
    // The item's user data holds the full path.
    EXPECT_EQ(folders->currentItem()->data(Qt::UserRole).toString(), folder.path());
    EXPECT_FALSE(SaveScreenshot(*picker, QStringLiteral("picker-settings")).isEmpty());
}

TEST_F(BrowserTest, EmptyFolderShowsThePatternsExtension) {
    Open(PickPurpose::LogFile, QStringLiteral("*.log"));
    // With no file to propose, the box gets the pattern without its star: "*.log" leaves ".log"
    // after the folder.
    EXPECT_EQ(PathBox()->text(), folder.file(QStringLiteral(".log")));
    // A bare name is taken relative to the folder shown and gets the pattern's extension, so "x"
    // becomes "x.log" there.
    Type(QStringLiteral("x"));
    EXPECT_EQ(picked, QStringList{folder.file(QStringLiteral("x.log"))});
    // After a pick the picker may be hidden or already deleted, and either will do.
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
}

TEST_F(BrowserTest, DoubleClickWithPurposeEightOpensThatSettingsFile) {
    // The section's name is taken from the message catalogue, so the file matches whatever text
    // the catalogue holds.
    folder.Write(QStringLiteral("office.cfg"),
                 "[" + program.messages[kMsgExit].toUtf8() + "]\r\nCurrency=Kroner\r\n");
    App app(program);
    ChooseSettingsFile(app);
    picker = ShownPicker();
    ASSERT_NE(picker, nullptr);
    auto* list = Find<QListWidget>(QStringLiteral("File1"));
    ASSERT_EQ(list->count(), 1);
    // The item's rectangle is in the viewport's coordinates, so the mouse events go to the
    // viewport and not to the list itself.
    const QRect place = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(program.settings.SettingsFilePath, folder.file(QStringLiteral("office.cfg")));
    EXPECT_EQ(program.settings.CurrencyName, QStringLiteral("Kroner"));
}

TEST_F(BrowserTest, OpeningASettingsFileThatIsNotThereSaysSoAndChangesNothing) {
    RecordingBoxes& boxes = services.boxes;
    // Both settings get known values first, so that any change made by the failed opening would
    // show.
    program.settings.SettingsFilePath = folder.file(QStringLiteral("wendmark.cfg"));
    program.settings.CurrencyName = QStringLiteral("Kroner");
    App app(program);
    ChooseSettingsFile(app);
    picker = ShownPicker();
    ASSERT_NE(picker, nullptr);
    // An absolute path leaves the folder shown out of account, but the extension is still added:
    // "x2" is looked for as "x2.cfg", and the message names it that way.
    Type(QStringLiteral("/somewhere/else/x2"));
    EXPECT_EQ(program.settings.SettingsFilePath, folder.file(QStringLiteral("wendmark.cfg")));
    EXPECT_EQ(program.settings.CurrencyName, QStringLiteral("Kroner"));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("/somewhere/else/x2.cfg ") + program.messages[kMsgFileNotFound]);
}

TEST_F(BrowserTest, FolderIsEnteredAndWildcardFiltersWithoutPickingAFile) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    folder.Write(QStringLiteral("sub/office.cfg"), "");
    folder.Write(QStringLiteral("sub/notes.txt"), "");
    Open(PickPurpose::SaveSettingsAs, QStringLiteral("*.cfg"));
    const QString sub = folder.file(QStringLiteral("sub"));
    // Three kinds of text change the view without picking: a folder with a slash at the end, a
    // wildcard, which filters the current folder, and an existing folder written without the
    // slash. The picker stays open throughout.
    Type(sub + QLatin1Char('/'));
    EXPECT_EQ(picker->folder(), sub);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("office.cfg")});
    Type(QStringLiteral("*.txt"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(PathBox()->text(), sub + QStringLiteral("/*.txt"));
    Type(folder.path());
    EXPECT_EQ(picker->folder(), folder.path());
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(BrowserTest, SaveAsProposesTheSettingsFileInUse) {
    folder.Write(QStringLiteral("office.cfg"), "");
    folder.Write(QStringLiteral("wendmark.cfg"), "");
    // Without the current value the box would hold "office.cfg", which sorts first.
    Open(PickPurpose::SaveSettingsAs, QStringLiteral("*.cfg"),
         folder.file(QStringLiteral("wendmark.cfg")));
    EXPECT_EQ(PathBox()->text(), folder.file(QStringLiteral("wendmark.cfg")));
}

TEST_F(BrowserTest, EnterInThePathBoxConfirmsWithoutAnOkButton) {
    folder.Write(QStringLiteral("b.LOG"), "");
    Open(PickPurpose::None, QStringLiteral("*.log"));
    // The extension is compared without regard to case, so "b.LOG" already satisfies "*.log" and
    // gets no second extension.
    PathBox()->setText(folder.file(QStringLiteral("b.LOG")));
    QTest::keyClick(PathBox(), Qt::Key_Return);
    EXPECT_EQ(picked, QStringList{folder.file(QStringLiteral("b.LOG"))});
}

TEST_F(BrowserTest, DialerScriptsStayInThePickerUntilAScriptIsNamed) {
    // The pattern here names one file. After a change of drive or folder the box shows "*.cmd"
    // instead, so a script name is not carried over to a folder where it may not exist.
    Open(PickPurpose::DialerScript, QStringLiteral("bye.cmd"));
    picker->FollowDrive(0);  // "/"
    EXPECT_EQ(picker->folder(), QStringLiteral("/"));
    EXPECT_EQ(PathBox()->text(), QStringLiteral("/*.cmd"));
    picker->FollowFolder(folder.path());
    EXPECT_EQ(PathBox()->text(), folder.file(QStringLiteral("*.cmd")));
    picker->close();

    Open(PickPurpose::DialerScript, QStringLiteral("*.cmd"));
    // A wildcard only filters the list, even when it equals the pattern already in use.
    Type(QStringLiteral("*.cmd"));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picked.isEmpty());
}

// With both scripts present, as usual, the box holds the login.cmd that
// the installation proposes, not the bye.cmd that sorts first.
TEST_F(BrowserTest, TheDialerScriptsPickerProposesTheNamedScript) {
    folder.Write(QStringLiteral("bye.cmd"), "");
    folder.Write(QStringLiteral("Login.cmd"), "");
    // "login.cmd" finds "Login.cmd" despite the different case: the box keeps the proposed
    // spelling and the list marks the file. "missing.cmd" still stands in the box, but no row is
    // current.
    for (const QString& proposed : {QStringLiteral("login.cmd"), QStringLiteral("missing.cmd")}) {
        Open(PickPurpose::DialerScript, QStringLiteral("*.cmd"), folder.file(proposed));
        EXPECT_EQ(PathBox()->text(), folder.file(proposed));
        QListWidgetItem* current = Find<QListWidget>(QStringLiteral("File1"))->currentItem();
        EXPECT_EQ(current ? current->text() : QString(),
                  proposed == QLatin1String("login.cmd") ? QStringLiteral("Login.cmd") : QString());
        picker->close();
    }
}

// Prompts wider than the strip wrap within it, the strip growing to hold
// them above the path box.
TEST_F(BrowserTest, ALongPromptWrapsInAStripThatHoldsIt) {
    for (const int prompt : {kMsgChooseLogIn, kMsgFindByeScript, kMsgSaveLogPrompt}) {
        PickRequest request;
        request.purpose = PickPurpose::SaveAs;
        request.pattern = QStringLiteral("*.log");
        request.promptMessage = prompt;
        picker = Browser::Open(Picking(), request, [](const QString&) {});
        auto* strip = Find<QLabel>(QStringLiteral("Label26"));
        // The text is measured at the strip's own width with ample height, which gives the height
        // that the wrapped prompt really needs.
        const QRect needed = strip->fontMetrics().boundingRect(QRect(0, 0, strip->width(), 10000),
                                                               Qt::TextWordWrap | Qt::AlignCenter,
                                                               program.messages[prompt]);
        EXPECT_LE(needed.height(), strip->height()) << prompt;
        EXPECT_LE(needed.width(), strip->width()) << prompt;
        EXPECT_GE(PathBox()->y(), strip->geometry().bottom()) << prompt;
        // The growing strip pushes the controls down, so the window must still be tall enough for
        // this button.
        EXPECT_LE(Find<QPushButton>(QStringLiteral("Command2"))->geometry().bottom(),
                  picker->height())
            << prompt;
        picker->close();
    }
}

TEST_F(BrowserTest, FolderWithADotKeepsItsName) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("my.files")));
    Open(PickPurpose::SaveSettingsAs, QStringLiteral("*.cfg"));
    const QString dotted = folder.file(QStringLiteral("my.files"));
    // The dot in "my.files" must not be taken for the start of an extension, neither when the
    // folder is entered nor when "/office" is added to it. Only the last part of the path gets
    // ".cfg".
    picker->FollowFolder(dotted);
    EXPECT_EQ(picker->folder(), dotted);
    Type(dotted + QStringLiteral("/office"));
    EXPECT_EQ(picked, QStringList{dotted + QStringLiteral("/office.cfg")});
}

TEST_F(BrowserTest, CancelTellsTheOpenerAndRunsNoAction) {
    Open(PickPurpose::None, QStringLiteral("*.log"));
    // With no purpose given, none of the numbered buttons is shown.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Command12(%1)").arg(i))->isVisible());
    }
    // Cancelling runs the opener's second callback once and never the first, so an opener can tell
    // it from a pick.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(picked.isEmpty());
}

}  // namespace
}  // namespace wendmark
