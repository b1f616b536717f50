// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QFile>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/platform/Profile.h"
#include "e2e/E2eSupport.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {
namespace {

class ConfigurationRun : public ProcessTest {
  protected:
    ConfigurationRun()
        : messages(ShippedCatalogue()),
          mainTitle(messages[kMsgProgramName] + QStringLiteral(" (WENDMARK.CFG)")) {}

    // The title follows the page shown, so after a click on a tab the dialog has to be addressed
    // by the title of the new page.
    QString DialogTitle(int pageTitle) const {
        return messages[kMsgProgramName] + QStringLiteral(" - ") + messages[pageTitle];
    }
    // The key is a message number, not the key's text. The fallback "(none)" keeps a key that was
    // never written apart from one written with an empty value.
    QString Setting(const QString& file, int key) const {
        return ReadProfileText(HomeFile(file), messages[kMsgExit], messages[key],
                               QStringLiteral("(none)"));
    }
    // The settings are whole lines, each with its own line end, and go directly below the section
    // header: "Currency=Pounds\r\n" gives a section with that one key. With no argument the
    // section stays empty, which still counts as configured, unlike a first run.
    void Configure(const QByteArray& settings = {}) {
        WriteHomeFile(
            QStringLiteral("wendmark.ini"),
            "[Config]\r\nFile=" + HomeFile(QStringLiteral("wendmark.cfg")).toUtf8() + "\r\n");
        WriteHomeFile(QStringLiteral("wendmark.cfg"),
                      "[" + messages[kMsgExit].toUtf8() + "]\r\n" + settings);
        WriteHomeFile(QStringLiteral("wendmark.log"), "\r\n");
    }
    // The quit question, asked when the main window is closed.
    void AskToQuit() {
        // Works only while wendmark.cfg is in use, since mainTitle carries that name. A failed
        // ASSERT returns from this helper alone, and the calling test goes on with its next line.
        ASSERT_EQ(Ctl({QStringLiteral("keys"), mainTitle, QStringLiteral("Alt+F4")}), 0);
        ASSERT_TRUE(WaitForWindow(messages[kMsgProgramName]))
            << WindowTitles().join(QLatin1Char('|')).toStdString();
    }

    // Types a path into the file picker (its path box has the focus) and
    // confirms it with Enter.
    void Pick(const QString& picker, const QString& path) {
        ASSERT_TRUE(WaitForWindow(picker)) << WindowTitles().join(QLatin1Char('|')).toStdString();
        // Ctrl+A selects the proposed path so that the typed one replaces it. The helper does not
        // wait for the picker to close, because a wildcard or a folder leaves it open; a caller
        // that needs it gone waits itself.
        ASSERT_EQ(Ctl({QStringLiteral("keys"), picker, QStringLiteral("Ctrl+A"),
                       QStringLiteral("text:") + path, QStringLiteral("Enter")}),
                  0);
    }
    // Waits for the box of the program and answers it with the keys.
    void Answer(const QString& keys) {
        const QString box = messages[kMsgProgramName];
        ASSERT_TRUE(WaitForWindow(box)) << WindowTitles().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Ctl({QStringLiteral("keys"), box, keys}), 0);
        // Boxes share the bare program name as their title, so this one has to be gone before a
        // later wait can tell a new box from it.
        ASSERT_TRUE(WaitForWindowGone(box));
    }
    // Read from disk, so it tells what the next start will load rather than what the running
    // program shows.
    QString SettingsFileInUse() const {
        return ReadProfileText(HomeFile(QStringLiteral("wendmark.ini")), QStringLiteral("Config"),
                               QStringLiteral("File"), {});
    }

    // Must stay declared before mainTitle: members are initialised in order of declaration, and
    // the initialiser of mainTitle reads the catalogue.
    MessageCatalogue messages;
    // Matches only while wendmark.cfg is the file in use. After a save under another name the
    // title shows that name in capitals, as in (OFFICE.CFG).
    const QString mainTitle;
};

TEST_F(ConfigurationRun, FirstRunIsConfiguredInTheDialogAndTheNextStartIsReady) {
    // Configure() is not called, so no wendmark.ini is supplied and the program has to ask for its
    // settings.
    QProcess& first = Start({});
    const QString other = DialogTitle(kMsgOtherTitle);
    ASSERT_TRUE(WaitForWindow(other)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(WaitForWindow(mainTitle));
    // The help of a first run is the program's own window, beside the dialog.
    EXPECT_TRUE(WaitForWindow(messages[kMsgProgramName] + QLatin1Char(' ') + messages[kMsgHelp]))
        << WindowTitles().join(QLatin1Char('|')).toStdString();
    // The main window is up but cannot be used until there are settings. Command2 and Command20
    // are checked again after the save, Command9 at the second start.
    for (const char* button : {"Command2", "Command9", "Command29", "Command1", "Command20"}) {
        EXPECT_EQ(State(mainTitle, QLatin1String(button)), QStringLiteral("disabled")) << button;
    }
    // This button closes the dialog in the /c test; on a first run it offers no way out.
    EXPECT_EQ(State(other, QStringLiteral("Command50")), QStringLiteral("disabled"));
    EXPECT_EQ(Text(other, QStringLiteral("Text9")), HomeFile(QStringLiteral("wendmark.log")));
    TypeInto(other, QStringLiteral("Text2"), QStringLiteral("Euro"));

    Click(other, QStringLiteral("Label14(0)"));
    const QString rates = DialogTitle(kMsgRatesTab);
    ASSERT_TRUE(WaitForWindow(rates));
    // The currency typed on the previous page shows up here before anything has been saved.
    EXPECT_EQ(Text(rates, QStringLiteral("Label28")), QStringLiteral("Euro"));
    TypeInto(rates, QStringLiteral("Text24"), QStringLiteral("0.12"));
    TypeInto(rates, QStringLiteral("Text23"), QStringLiteral("1090"));
    // The click moves the focus out of Text23 before it is read. Of 1090 the last three digits
    // remain, and the leading zero is kept in the file too.
    Click(rates, QStringLiteral("Text22"));
    EXPECT_EQ(Text(rates, QStringLiteral("Text23")), QStringLiteral("090"));
    // One unit lasts 90 seconds, so an hour has 3600 / 90 = 40 units, and 40 times 0.12 is 4.80.
    EXPECT_EQ(Text(rates, QStringLiteral("Text1")), QStringLiteral("4.80"));
    Click(rates, QStringLiteral("Spin3(7)/Up"));
    EXPECT_EQ(Text(rates, QStringLiteral("Text5")), QStringLiteral("1:00"));

    Click(rates, QStringLiteral("Label14(2)"));
    const QString timers = DialogTitle(kMsgTimersTitle);
    ASSERT_TRUE(WaitForWindow(timers));
    Click(timers, QStringLiteral("Spin2(0)/Down"));
    EXPECT_EQ(Text(timers, QStringLiteral("Text12")), QStringLiteral("29"));

    // This saves and closes the dialog. The files are read only once it is gone, and the buttons
    // of the main window come back without a restart.
    Click(timers, QStringLiteral("Command21"));
    ASSERT_TRUE(WaitForWindowGone(timers));
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command2")), QStringLiteral("enabled"));
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command20")), QStringLiteral("enabled"));

    const QString cfg = QStringLiteral("wendmark.cfg");
    EXPECT_EQ(Setting(cfg, kMsgCurrencyKey), QStringLiteral("Euro"));
    EXPECT_EQ(Setting(cfg, kMsgUnitPriceKey), QStringLiteral("0.12"));
    EXPECT_EQ(Setting(cfg, kMsgBandASecondsKey), QStringLiteral("090"));
    EXPECT_EQ(Setting(cfg, kMsgBandAStartKey), QStringLiteral("1:00"));
    EXPECT_EQ(Setting(cfg, kMsgAlarmMinutesKey), QStringLiteral("29"));
    // The log path and the sound were not edited in this test: saving writes the preset values as
    // well.
    EXPECT_EQ(Setting(cfg, kMsgLogFileKey), HomeFile(QStringLiteral("wendmark.log")));
    EXPECT_EQ(Setting(cfg, kMsgConnectSoundKey), QStringLiteral("connectf.wav"));
    EXPECT_EQ(ReadProfileText(HomeFile(QStringLiteral("wendmark.ini")), QStringLiteral("Config"),
                              QStringLiteral("File"), {}),
              HomeFile(cfg));

    Click(mainTitle, QStringLiteral("Command28"));
    ASSERT_TRUE(WaitForExit(first));
    EXPECT_EQ(first.exitCode(), 0);

    QProcess& second = Start({});
    ASSERT_TRUE(WaitForWindow(mainTitle)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    // Comparing the whole list proves that neither the dialog nor the help window of the first run
    // opens again.
    EXPECT_EQ(WindowTitles(), QStringList{mainTitle});
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command9")), QStringLiteral("enabled"));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), mainTitle, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(second));
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(ConfigurationRun, ConfigureSwitchOpensTheWelcomePageAndCloseGivesTheButtonsBack) {
    Configure();
    QProcess& run = Start({QStringLiteral("/c")});
    const QString welcome = DialogTitle(kMsgConfiguration);
    ASSERT_TRUE(WaitForWindow(welcome)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(WaitForWindow(mainTitle));
    EXPECT_EQ(Text(welcome, QStringLiteral("Label49")), messages[kMsgConfiguration]);
    EXPECT_EQ(State(welcome, QStringLiteral("SetConfigurationDialogue")),
              QStringLiteral("enabled"));
    EXPECT_EQ(State(welcome, QStringLiteral("Command50")), QStringLiteral("enabled"));
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command20")), QStringLiteral("disabled"));
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command1")), QStringLiteral("disabled"));
    // Nothing was edited, so closing the page only has to give back the two buttons it had
    // disabled.
    Click(welcome, QStringLiteral("Command50"));
    ASSERT_TRUE(WaitForWindowGone(welcome));
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command20")), QStringLiteral("enabled"));
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command1")), QStringLiteral("enabled"));
    // Nothing changed, so nothing is asked.
    EXPECT_EQ(Ctl({QStringLiteral("keys"), mainTitle, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
}

TEST_F(ConfigurationRun, QuitQuestionSavesOnYesStaysOnCancelAndEndsOnNo) {
    // Pounds is the value on disk, so each answer to the quit question can be judged by which
    // currency the file holds afterwards.
    Configure("Currency=Pounds\r\n");
    QProcess& run = Start({});
    ASSERT_TRUE(WaitForWindow(mainTitle));
    Click(mainTitle, QStringLiteral("Command20"));
    const QString other = DialogTitle(kMsgOtherTitle);
    ASSERT_TRUE(WaitForWindow(other));
    TypeInto(other, QStringLiteral("Text2"), QStringLiteral("Euro"));

    // Cancel: nothing is saved, the program and the dialog stay.
    AskToQuit();
    ASSERT_EQ(Ctl({QStringLiteral("keys"), messages[kMsgProgramName], QStringLiteral("Esc")}), 0);
    ASSERT_TRUE(WaitForWindowGone(messages[kMsgProgramName]));
    EXPECT_EQ(run.state(), QProcess::Running);
    EXPECT_TRUE(WindowTitles().contains(other));
    EXPECT_EQ(Setting(QStringLiteral("wendmark.cfg"), kMsgCurrencyKey), QStringLiteral("Pounds"));

    // Yes: the settings are saved under a chosen name, and the program stays.
    AskToQuit();
    ASSERT_EQ(Ctl({QStringLiteral("keys"), messages[kMsgProgramName], QStringLiteral("Alt+Y")}), 0);
    const QString saveAs = messages[kMsgSaveSettingsAs];
    ASSERT_TRUE(WaitForWindow(saveAs)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    // The name is typed without an extension; the program adds it, and the file is read below as
    // office.cfg.
    ASSERT_EQ(Ctl({QStringLiteral("keys"), saveAs, QStringLiteral("Ctrl+A"),
                   QStringLiteral("text:") + HomeFile(QStringLiteral("office")),
                   QStringLiteral("Enter")}),
              0);
    const QString officeTitle = messages[kMsgProgramName] + QStringLiteral(" (OFFICE.CFG)");
    // The new title is the sign that the save is done, so the file may be read after it.
    ASSERT_TRUE(WaitForWindow(officeTitle)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(WindowTitles().contains(other));
    EXPECT_EQ(run.state(), QProcess::Running);
    EXPECT_EQ(Setting(QStringLiteral("office.cfg"), kMsgCurrencyKey), QStringLiteral("Euro"));

    // No: the window settings are written and the program ends, unsaved.
    Click(officeTitle, QStringLiteral("Command20"));
    ASSERT_TRUE(WaitForWindow(other));
    TypeInto(other, QStringLiteral("Text2"), QStringLiteral("Yen"));
    // AskToQuit() cannot be used here: it sends the keys to mainTitle, and the window is now
    // called officeTitle.
    ASSERT_EQ(Ctl({QStringLiteral("keys"), officeTitle, QStringLiteral("Alt+F4")}), 0);
    ASSERT_TRUE(WaitForWindow(messages[kMsgProgramName]));
    ASSERT_EQ(Ctl({QStringLiteral("keys"), messages[kMsgProgramName], QStringLiteral("Alt+N")}), 0);
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
    // Yen is dropped, yet wendmark.ini names office.cfg, so the earlier save decides what the next
    // start loads.
    EXPECT_EQ(Setting(QStringLiteral("office.cfg"), kMsgCurrencyKey), QStringLiteral("Euro"));
    EXPECT_EQ(ReadProfileText(HomeFile(QStringLiteral("wendmark.ini")), QStringLiteral("Config"),
                              QStringLiteral("File"), {}),
              HomeFile(QStringLiteral("office.cfg")));
}

// Neither a Save As that failed nor an Open of a file that is not there
// may leave the program pointing at a file with no settings in it.
TEST_F(ConfigurationRun, FailedSaveAsAndOpenOfAMissingFileChangeNothingForTheNextStart) {
    Configure("Currency=Pounds\r\nUnit Price=0.12\r\n");
    // Kept as raw bytes, so the comparison after the exit also notices a rewrite that leaves the
    // values alone.
    const QByteArray settings = ReadHomeFile(QStringLiteral("wendmark.cfg"));
    QProcess& first = Start({});
    ASSERT_TRUE(WaitForWindow(mainTitle));
    Click(mainTitle, QStringLiteral("Command20"));
    const QString other = DialogTitle(kMsgOtherTitle);
    ASSERT_TRUE(WaitForWindow(other));
    TypeInto(other, QStringLiteral("Text2"), QStringLiteral("Euro"));

    Click(other, QStringLiteral("Save_Button"));
    // The folder nonexist was never created, so the file cannot be written.
    Pick(messages[kMsgSaveSettingsAs], HomeFile(QStringLiteral("nonexist/x2")));
    Answer(QStringLiteral("Enter"));  // could not be saved
    EXPECT_TRUE(WindowTitles().contains(other));
    EXPECT_TRUE(WindowTitles().contains(mainTitle));

    Click(other, QStringLiteral("Command13"));
    Pick(messages[kMsgOpenSettings], QStringLiteral("x3"));
    Answer(QStringLiteral("Enter"));  // does not exist
    EXPECT_TRUE(WindowTitles().contains(mainTitle));
    // The failed Open must not throw away the unsaved edit. It is still pending, which is why the
    // quit question comes next.
    EXPECT_EQ(Text(other, QStringLiteral("Text2")), QStringLiteral("Euro"));

    AskToQuit();
    ASSERT_EQ(Ctl({QStringLiteral("keys"), messages[kMsgProgramName], QStringLiteral("Alt+N")}), 0);
    ASSERT_TRUE(WaitForExit(first));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(SettingsFileInUse(), HomeFile(QStringLiteral("wendmark.cfg")));
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.cfg")), settings);
    // The typed name had no extension, so a file made by mistake would be called x3.cfg.
    EXPECT_FALSE(QFile::exists(HomeFile(QStringLiteral("x3.cfg"))));

    // The next start finds its settings: the buttons are there to be used.
    QProcess& second = Start({});
    ASSERT_TRUE(WaitForWindow(mainTitle)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(WindowTitles(), QStringList{mainTitle});
    EXPECT_EQ(State(mainTitle, QStringLiteral("Command9")), QStringLiteral("enabled"));
    Click(mainTitle, QStringLiteral("Command28"));
    ASSERT_TRUE(WaitForExit(second));
    EXPECT_EQ(second.exitCode(), 0);
}

// A name of one letter is that file, and Save As asks before it replaces a
// file other than the one in use.
TEST_F(ConfigurationRun, OneLetterNamesAreKeptAndSaveAsAsksBeforeReplacing) {
    Configure("Currency=Pounds\r\n");
    const QByteArray settings = ReadHomeFile(QStringLiteral("wendmark.cfg"));
    WriteHomeFile(QStringLiteral("b.LOG"), "\r\n");
    // Holds another currency than wendmark.cfg, so an unwanted replacement would show in the
    // bytes.
    const QByteArray office = "[" + messages[kMsgExit].toUtf8() + "]\r\nCurrency=Kroner\r\n";
    WriteHomeFile(QStringLiteral("office.cfg"), office);
    QProcess& run = Start({});
    ASSERT_TRUE(WaitForWindow(mainTitle));
    Click(mainTitle, QStringLiteral("Command20"));
    const QString other = DialogTitle(kMsgOtherTitle);
    ASSERT_TRUE(WaitForWindow(other));

    Click(other, QStringLiteral("Browse9"));
    Pick(messages[kMsgChooseFile], HomeFile(QStringLiteral("b.LOG")));
    ASSERT_TRUE(WaitForWindowGone(messages[kMsgChooseFile]));
    // The path has to come back exactly as picked, with its one-letter name and the capitals of
    // its extension.
    EXPECT_EQ(Text(other, QStringLiteral("Text9")), HomeFile(QStringLiteral("b.LOG")));

    // Save As proposes the settings file in use, not the folder's first file.
    Click(other, QStringLiteral("Save_Button"));
    const QString saveAs = messages[kMsgSaveSettingsAs];
    ASSERT_TRUE(WaitForWindow(saveAs));
    EXPECT_EQ(Text(saveAs, QStringLiteral("Text18")), HomeFile(QStringLiteral("wendmark.cfg")));
    // A wildcard filters, a folder is entered: neither is saved.
    Pick(saveAs, QStringLiteral("*.cfg"));
    // Relies on the picker still being open after the wildcard, as the next Pick() relies on it
    // after the folder.
    Pick(saveAs, Home() + QLatin1Char('/'));
    EXPECT_TRUE(WindowTitles().contains(saveAs));
    Pick(saveAs, HomeFile(QStringLiteral("office.cfg")));
    Answer(QStringLiteral("Alt+N"));  // do not replace it
    EXPECT_EQ(ReadHomeFile(QStringLiteral("office.cfg")), office);
    EXPECT_TRUE(WindowTitles().contains(other));

    Click(other, QStringLiteral("Save_Button"));
    // There is no a.cfg yet, so no question comes up and no Answer() is needed before the title
    // changes.
    Pick(saveAs, HomeFile(QStringLiteral("a.cfg")));
    const QString aTitle = messages[kMsgProgramName] + QStringLiteral(" (A.CFG)");
    ASSERT_TRUE(WaitForWindow(aTitle)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Setting(QStringLiteral("a.cfg"), kMsgLogFileKey), HomeFile(QStringLiteral("b.LOG")));
    EXPECT_EQ(ReadHomeFile(QStringLiteral("wendmark.cfg")), settings);
    EXPECT_EQ(ReadHomeFile(QStringLiteral("office.cfg")), office);
    // These are the names that would result if the wildcard, or the bare folder with an added
    // extension, were taken for a file name.
    EXPECT_FALSE(QFile::exists(HomeFile(QStringLiteral("*.cfg"))));
    EXPECT_FALSE(QFile::exists(HomeFile(QStringLiteral(".cfg"))));
    EXPECT_EQ(SettingsFileInUse(), HomeFile(QStringLiteral("a.cfg")));
    Click(aTitle, QStringLiteral("Command28"));
    ASSERT_TRUE(WaitForExit(run));
    EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
}  // namespace wendmark::e2e
