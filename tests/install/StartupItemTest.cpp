// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/install/CommandLineText.h"
#include "core/install/StartupItem.h"
#include "core/platform/ProgramManager.h"
#include "install/InstallSupport.h"

namespace wendmark {
namespace {

using testing::EntryValue;
using testing::InstallProgram;
using testing::ReadBytes;
using testing::ReadDesktopExec;
using testing::ReadDesktopString;

// The tests follow the timer's autostart item from the text of the Program Manager commands to the
// desktop entry on disk. InstallStartupItem sends the commands through a DdeConversation and then
// calls a start function for the timer. A recording conversation shows the exact order of calls,
// while ProgramManagerConversation carries the commands out as .desktop files in a temporary
// folder. The fixture's start function only notes what it was asked to start, so no timer runs.
// The last test pins down which commands and which states of a conversation are refused.
TEST(ProgmanCommands, AreTheExecuteStringsOfProgramManager) {
    EXPECT_EQ(CreateGroupCommand(kStartupGroup, kStartupGroupFile),
              QStringLiteral("[CreateGroup(StartUp,Startup.grp)]"));
    EXPECT_EQ(ReplaceItemCommand(QStringLiteral("Wendmark Timer")),
              QStringLiteral("[ReplaceItem(Wendmark Timer)]"));
    // Four empty fields stand between the item's name and its folder. The folder is found by its
    // position, so the number of commas matters.
    EXPECT_EQ(
        AddItemCommand(QStringLiteral("/opt/wendmark /opt/wendmark.cfg /w"),
                       QStringLiteral("Wendmark Timer"), QStringLiteral("/opt/")),
        QStringLiteral("[AddItem(/opt/wendmark /opt/wendmark.cfg /w,Wendmark Timer,,,,,/opt/)]"));
    EXPECT_EQ(ShowGroupCommand(kStartupGroup), QStringLiteral("[ShowGroup(StartUp, 1)]"));
}

// A value is quoted if it holds a comma, parenthesis, bracket or quote, or begins with a blank,
// and quotes inside it are doubled: say "hi" becomes "say ""hi""". Blanks inside a value do not
// call for quotes, as the item name Wendmark Timer shows in the commands above.
TEST(ProgmanCommands, ValuesThatCouldEndACommandTravelQuoted) {
    const std::pair<const char*, const char*> cases[] = {
        {"/plain/path", "/plain/path"},
        {"/a,b", "\"/a,b\""},
        {"/a(b)", "\"/a(b)\""},
        {"/a[b]", "\"/a[b]\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {" lead", "\" lead\""},
        {"x)][AddItem(evil", "\"x)][AddItem(evil\""},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(ProgmanValue(QString::fromUtf8(value)), QString::fromUtf8(written));
    }
}

// Records the conversation as Program Manager would see it.
class RecordingConversation final : public DdeConversation {
  public:
    // Opening and executing report success here, so the installation runs through its whole
    // sequence and the list shows the calls in order.
    bool Open(const QString& service, const QString& topic) override {
        calls.append(QStringLiteral("Open ") + service + QLatin1Char(' ') + topic);
        return true;
    }
    void SetTimeout(int milliseconds) override {
        calls.append(QStringLiteral("Timeout ") + QString::number(milliseconds));
    }
    bool Execute(const QString& commands) override {
        // The command is kept exactly as sent, without a prefix, so a test can compare it with the
        // command builders' output.
        calls.append(commands);
        return true;
    }
    void Close() override { calls.append(QStringLiteral("Close")); }
    QStringList calls;
};

// One request to start the timer, as the installation passed it to the start function.
struct Start {
    QString program;
    QStringList arguments;
    QString folder;
};

class InstallStartupItemTest : public ::testing::Test {
  protected:
    // The context is taken from setup.program on each call, so a test can change the settings
    // between two installations. With startSucceeds false the request is still recorded, but
    // reported as failed.
    void Install(DdeConversation& conversation, bool startSucceeds = true) {
        InstallStartupItem(
            InstallContextOf(setup.program), conversation,
            [this, startSucceeds](const QString& program, const QStringList& arguments,
                                  const QString& folder) {
                starts.append(Start{program, arguments, folder});
                return startSucceeds;
            },
            setup.Executable());
    }
    // The "autostart" subfolder is not made by the fixture. Tests that look for this file also
    // cover the creation of its folder.
    QString Entry() const {
        return autostart.file(QStringLiteral("autostart/wendmark-timer.desktop"));
    }

    InstallProgram setup;
    TempFolder autostart;
    QList<Start> starts;
};

// The first conversation makes the group, and the second removes an item of the same name before
// adding the new one. Each raises the timeout to 10000 after opening and sets it to 5000 before
// closing. The whole list is compared, so an extra or reordered call fails the test.
TEST_F(InstallStartupItemTest, TalksToProgramManagerInTwoConversationsThenStartsTheTimer) {
    RecordingConversation conversation;
    Install(conversation);
    const QString folder = setup.program.programFolder;
    EXPECT_EQ(
        conversation.calls,
        (QStringList{
            QStringLiteral("Open ProgMan Progman"), QStringLiteral("Timeout 10000"),
            QStringLiteral("[CreateGroup(StartUp,Startup.grp)]"), QStringLiteral("Timeout 5000"),
            QStringLiteral("Close"), QStringLiteral("Open ProgMan Progman"),
            QStringLiteral("Timeout 10000"), QStringLiteral("[ReplaceItem(Wendmark Timer)]"),
            // The folder may hold blanks, which the line quotes.
            AddItemCommand(
                JoinCommandLine({setup.Executable(), setup.program.settings.SettingsFilePath,
                                 QStringLiteral("/w")}),
                QStringLiteral("Wendmark Timer"), folder + QLatin1Char('/')),
            QStringLiteral("[ShowGroup(StartUp, 1)]"), QStringLiteral("Timeout 5000"),
            QStringLiteral("Close")}));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].program, setup.Executable());
    EXPECT_EQ(starts[0].arguments,
              (QStringList{setup.program.settings.SettingsFilePath, QStringLiteral("/w")}));
    // The start function gets the folder without the slash at the end that the item's command
    // carries.
    EXPECT_EQ(starts[0].folder, folder);
}

// The timer's window title is what marks it as running. Finding it is not an error, so no box may
// appear either.
TEST_F(InstallStartupItemTest, ARunningTimerWindowMeansNoSecondTimer) {
    setup.windows.titles.insert(QStringLiteral("Wendmark Timer"));
    RecordingConversation conversation;
    Install(conversation);
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_TRUE(setup.boxes.shown.isEmpty());
}

// The start is attempted and fails, which must lead to exactly one box that names the executable.
TEST_F(InstallStartupItemTest, ATimerThatCannotBeStartedIsReported) {
    RecordingConversation conversation;
    Install(conversation, false);
    ASSERT_EQ(setup.boxes.shown.size(), 1);
    EXPECT_EQ(setup.boxes.shown[0].text,
              QStringLiteral("The timer could not be started: ") + setup.Executable());
}

// On a first installation there is no item to replace, and ProgramManagerConversation refuses a
// ReplaceItem for a missing item. The installation must carry on to AddItem regardless, or no
// entry would be written.
TEST_F(InstallStartupItemTest, CreatesTheAutostartFolderAndItsEntry) {
    ProgramManagerConversation progman(autostart.file(QStringLiteral("autostart")));
    Install(progman);
    const QString entry = QString::fromUtf8(ReadBytes(Entry()));
    // The folder may hold characters that the entry quotes or escapes: its
    // values are checked as a desktop reads them.
    const QString exec = EntryValue(entry, QStringLiteral("Exec"));
    const QString tryExec = EntryValue(entry, QStringLiteral("TryExec"));
    const QString path = EntryValue(entry, QStringLiteral("Path"));
    // Exec is a command line and is split into words, while TryExec and Path each hold a single
    // string, so they go through a different reader.
    EXPECT_EQ(ReadDesktopExec(exec),
              (QStringList{setup.Executable(), setup.program.settings.SettingsFilePath,
                           QStringLiteral("/w")}));
    EXPECT_EQ(ReadDesktopString(tryExec), setup.Executable());
    EXPECT_EQ(ReadDesktopString(path), setup.program.programFolder + QLatin1Char('/'));
    // The raw values are put back into the expected text, so this comparison fixes the order of
    // the keys, the line ends and the absence of further lines, whatever quoting the folder
    // needed.
    EXPECT_EQ(entry,
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Wendmark Timer\nExec=") +
                  exec + QStringLiteral("\nTryExec=") + tryExec + QStringLiteral("\nPath=") + path +
                  QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n"));
    EXPECT_EQ(starts.size(), 1);
}

// A home like "/home/Zoë Müller": the words with a blank are quoted in Exec,
// the other values stand as they are, and the file is UTF-8, as every
// desktop entry is.
TEST(DesktopEntryText, QuotesTheWordsOfAnAccentedHomeWithABlank) {
    const QString home = QStringLiteral("/home/Zoë Müller");
    const AutostartItem item{QStringLiteral("Wendmark Timer"),
                             {home + QStringLiteral("/bin/wendmark"),
                              home + QStringLiteral("/wendmark.cfg"), QStringLiteral("/w")},
                             home + QStringLiteral("/bin/")};
    // The comparison is made on bytes: "ë" is C3 AB and "ü" is C3 BC. A hex escape in C++ takes in
    // as many hex digits as follow it, so a letter from a to f directly after one would change the
    // byte.
    EXPECT_EQ(DesktopEntryText(item).toUtf8(),
              "[Desktop Entry]\nType=Application\nName=Wendmark Timer\n"
              "Exec=\"/home/Zo\xC3\xAB M\xC3\xBCller/bin/wendmark\" "
              "\"/home/Zo\xC3\xAB M\xC3\xBCller/wendmark.cfg\" /w\n"
              "TryExec=/home/Zo\xC3\xAB M\xC3\xBCller/bin/wendmark\n"
              "Path=/home/Zo\xC3\xAB M\xC3\xBCller/bin/\n"
              "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
}

// The file name comes from the item's title, so the second installation lands on the same file.
// Only the settings path differs between the two, which tells the old content from the new.
TEST_F(InstallStartupItemTest, InstallingAgainReplacesTheEntryInsteadOfAddingOne) {
    ProgramManagerConversation progman(autostart.file(QStringLiteral("autostart")));
    setup.program.settings.SettingsFilePath = setup.folder.file(QStringLiteral("old.cfg"));
    Install(progman);
    setup.program.settings.SettingsFilePath = setup.folder.file(QStringLiteral("new.cfg"));
    Install(progman);
    const QDir folder(autostart.file(QStringLiteral("autostart")));
    // Hidden files are listed too, so a leftover temporary file would fail the test as well.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wendmark-timer.desktop")});
    const QByteArray entry = ReadBytes(Entry());
    EXPECT_TRUE(entry.contains("new.cfg"));
    EXPECT_FALSE(entry.contains("old.cfg"));
}

TEST(ProgramManagerConversationTest, RefusesWhatProgramManagerWouldRefuse) {
    TempFolder autostart;
    ProgramManagerConversation progman(autostart.path());
    // Nothing has been opened yet, so even a well-formed command is refused.
    EXPECT_FALSE(progman.Execute(CreateGroupCommand(kStartupGroup, kStartupGroupFile)));
    EXPECT_FALSE(progman.Open(QStringLiteral("Shell"), QStringLiteral("Progman")));
    // The service and topic names are matched without regard to case.
    ASSERT_TRUE(progman.Open(QStringLiteral("PROGMAN"), QStringLiteral("progman")));
    // No group is active yet; other groups do not exist here.
    EXPECT_FALSE(progman.Execute(QStringLiteral("[AddItem(/bin/true,X)]")));
    EXPECT_FALSE(progman.Execute(QStringLiteral("[CreateGroup(Games,games.grp)]")));
    // From here on the group is active, so the refusals that follow are due to the commands
    // themselves.
    ASSERT_TRUE(progman.Execute(CreateGroupCommand(kStartupGroup, kStartupGroupFile)));
    EXPECT_FALSE(progman.Execute(QStringLiteral("[ReplaceItem(Nothing There)]")));
    // Among these are a missing parenthesis, missing brackets, a quote that is never closed, a
    // quote in the middle of a bare value and an unknown command.
    for (const char* broken : {"[AddItem(/bin/true,X]", "AddItem(/bin/true,X)", "[AddItem(\"x,Y)]",
                               "[AddItem(a\"b,Y)]", "[Frobnicate(x)]", ""}) {
        EXPECT_FALSE(progman.Execute(QString::fromUtf8(broken))) << broken;
    }
    // This must come before the valid commands below, as it shows that none of the refused ones
    // left a file.
    EXPECT_TRUE(QDir(autostart.path()).entryList(QDir::Files).isEmpty());
    // One execute string may carry several commands.
    EXPECT_TRUE(
        progman.Execute(QStringLiteral("[AddItem(/bin/true,One)] [AddItem(/bin/true,Two)]")));
    // File names are the titles in lower case, with blanks turned into hyphens: "One" gives
    // one.desktop, and "Wendmark Timer" gives wendmark-timer.desktop.
    EXPECT_EQ(QDir(autostart.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("one.desktop"), QStringLiteral("two.desktop")}));
}

}  // namespace
}  // namespace wendmark
