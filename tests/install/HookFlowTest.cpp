// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/install/DialerHooks.h"
#include "install/InstallSupport.h"

namespace wendmark {
namespace {

using testing::FakePicker;
using testing::InstallProgram;
using testing::ReadBytes;
using testing::WriteBytes;

// The picker driven as the user drives it: the installation begins, the
// user confirms a log-in script, perhaps locates bye.cmd.
class HookFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        scripts = setup.folder.file(QStringLiteral("trumpet"));
        // WriteBytes opens files but makes no folders, so the folder has to exist first. A failed
        // ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QDir().mkpath(scripts));
        // One known line in each script lets a test see where the hook lands and that the user's
        // own line is kept.
        WriteBytes(LogIn(), "dial\r\n");
        WriteBytes(Bye(), "hangup\r\n");
    }
    QString LogIn() const { return scripts + QStringLiteral("/login.cmd"); }
    QString Bye() const { return scripts + QStringLiteral("/bye.cmd"); }
    void Begin() { BeginDialerHookInstall(setup.program.programFolder, picker); }
    // The path and the shown folder are passed separately so that a test can make them disagree.
    // Confirm clears confirmShown before it hooks, so a true value afterwards means the hooking
    // asked for the button again.
    void ConfirmLogIn(const QString& path, const QString& shownFolder) {
        picker.SetFolder(shownFolder);
        picker.SetFileName(path);
        picker.Confirm(setup.program, setup.Executable());
    }
    // The expected line comes from HookLine, the program's own builder, so these tests check where
    // the hook is placed and how the file ends, not the wording of the line.
    QByteArray HookOf(HookPhase phase) const {
        return testing::AsciiScriptBytes(HookLine(phase, setup.Command())) + "\r\n";
    }

    InstallProgram setup;
    FakePicker picker;
    QString scripts;
};

TEST_F(HookFlow, BeginningShowsThePickerInTheProgramFolderProposingLoginCmd) {
    Begin();
    EXPECT_EQ(picker.pattern, QStringLiteral("*.cmd"));
    EXPECT_EQ(picker.folder, setup.program.programFolder);
    // The proposal is a full path in the program folder, while the fixture's scripts lie in a
    // subfolder; a test therefore has to set the path itself before confirming.
    EXPECT_EQ(picker.fileName, setup.program.programFolder + QStringLiteral("/login.cmd"));
    EXPECT_EQ(picker.prompt, kMsgChooseLogIn);
    EXPECT_TRUE(picker.confirmShown);
    EXPECT_TRUE(picker.open);
}

TEST_F(HookFlow, ConfirmingTheLogInScriptHooksBothScriptsAndClosesThePicker) {
    Begin();
    ConfirmLogIn(LogIn(), scripts);
    // The script holds no "online" line, so one is put between "dial" and the hook. The log-off
    // script below gets the hook alone.
    EXPECT_EQ(ReadBytes(LogIn()), "dial\r\nonline\r\n" + HookOf(HookPhase::LogIn));
    EXPECT_EQ(ReadBytes(Bye()), "hangup\r\n" + HookOf(HookPhase::Bye));
    EXPECT_FALSE(picker.open);
    // Both are named, so the user knows the installation is complete.
    ASSERT_EQ(setup.boxes.shown.size(), 1);
    EXPECT_EQ(setup.boxes.shown[0].icon, MessageIcon::Information);
    // The two paths end the text, one to a line, with the log-in script first.
    EXPECT_TRUE(setup.boxes.shown[0].text.endsWith(LogIn() + QLatin1Char('\n') + Bye()))
        << setup.boxes.shown[0].text.toStdString();
}

// A path typed into the box names the scripts' folder better than the
// folder the picker happened to show.
TEST_F(HookFlow, ByeCmdIsLookedForBesideTheChosenLogInScript) {
    const QString shown = setup.folder.file(QStringLiteral("shown"));
    ASSERT_TRUE(QDir().mkpath(shown));
    // A decoy: if the shown folder were searched, this file would gain a hook, and the last check
    // compares its bytes.
    WriteBytes(shown + QStringLiteral("/BYE.CMD"), "shown\r\n");
    Begin();
    ConfirmLogIn(LogIn(), shown);
    EXPECT_EQ(ReadBytes(Bye()), "hangup\r\n" + HookOf(HookPhase::Bye));
    EXPECT_EQ(ReadBytes(shown + QStringLiteral("/BYE.CMD")), "shown\r\n");
}

TEST_F(HookFlow, AMissingByeCmdIsLocatedByHand) {
    // SetUp wrote both scripts, so the missing one has to be taken away again.
    QFile::remove(Bye());
    Begin();
    ConfirmLogIn(LogIn(), scripts);
    // The log-in script is already hooked at this point, before the user has found the other one.
    EXPECT_EQ(ReadBytes(LogIn()), "dial\r\nonline\r\n" + HookOf(HookPhase::LogIn));
    EXPECT_TRUE(picker.open);
    EXPECT_EQ(picker.pattern, QStringLiteral("bye.cmd"));
    EXPECT_EQ(picker.prompt, kMsgFindByeScript);
    // The box now holds the folder of the log-in script, not a proposed file.
    EXPECT_EQ(picker.fileName, scripts);
    EXPECT_TRUE(picker.confirmShown);

    const QString elsewhere = setup.folder.file(QStringLiteral("bye.cmd"));
    // With an empty script the hook is the whole result: no blank line before it and no "online".
    WriteBytes(elsewhere, "");
    picker.SetFolder(setup.folder.path());
    picker.SetFileName(elsewhere);
    // The call is the same as for the log-in script; nothing passed here says that bye.cmd is
    // meant this time.
    picker.Confirm(setup.program, setup.Executable());
    EXPECT_EQ(ReadBytes(elsewhere), HookOf(HookPhase::Bye));
    EXPECT_FALSE(picker.open);
}

TEST_F(HookFlow, CancellingWhileLocatingByeCmdLeavesTheLogInScriptHooked) {
    QFile::remove(Bye());
    Begin();
    ConfirmLogIn(LogIn(), scripts);
    // Closing the fake only clears its open flag and runs no hooking, so what follows is the state
    // the first confirmation left behind: the log-in hook stays and no bye.cmd is created.
    picker.Close();
    EXPECT_EQ(ReadBytes(LogIn()), "dial\r\nonline\r\n" + HookOf(HookPhase::LogIn));
    EXPECT_FALSE(QFileInfo::exists(Bye()));
}

// One row for each reason a chosen path cannot be hooked. The name becomes the end of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct UnusableCase {
    const char* name;
    bool folder;  // else missing
    int message;
    MessageIcon icon;
};

class UnusableLogInScript : public HookFlow, public ::testing::WithParamInterface<UnusableCase> {};

// The user must have written the scripts first: a missing one says so.
TEST_P(UnusableLogInScript, IsNamedInABoxAndThePickerStaysOpen) {
    const UnusableCase& c = GetParam();
    // InstallProgram sets neither of these texts. They differ from each other, so a box with the
    // wrong message fails the comparison below.
    setup.program.messages.Set(kMsgNoLogInScript, QStringLiteral("does not exist: write it"));
    setup.program.messages.Set(kMsgFileIsFolder, QStringLiteral("is a folder"));
    Begin();
    // SetUp does not create this path; unless the case makes it a folder, it is missing.
    const QString chosen = scripts + QStringLiteral("/typo.cmd");
    if (c.folder) {
        ASSERT_TRUE(QDir().mkpath(chosen));
    }
    ConfirmLogIn(chosen, scripts);
    ASSERT_EQ(setup.boxes.shown.size(), 1);
    // The box begins with the path, a blank and the message, as in "/typo.cmd does not exist:
    // write it" at the end of the path.
    EXPECT_TRUE(setup.boxes.shown[0].text.startsWith(chosen + QLatin1Char(' ') +
                                                     setup.program.messages[c.message]))
        << setup.boxes.shown[0].text.toStdString();
    EXPECT_EQ(setup.boxes.shown[0].icon, c.icon);
    EXPECT_TRUE(picker.open);
    // Confirm cleared this flag, so the button was offered again for another try.
    EXPECT_TRUE(picker.confirmShown);
    EXPECT_EQ(picker.pattern, QStringLiteral("*.cmd"));
    // The usable bye.cmd beside the bad path stays unhooked: nothing is done by halves.
    EXPECT_EQ(ReadBytes(Bye()), "hangup\r\n");
    // A missing script is not created, and a folder is still there.
    EXPECT_EQ(QFileInfo::exists(chosen), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UnusableLogInScript,
    ::testing::Values(UnusableCase{"Missing", false, kMsgNoLogInScript, MessageIcon::Exclamation},
                      UnusableCase{"Folder", true, kMsgFileIsFolder, MessageIcon::Critical}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HookFlow, AFailedBackupIsToldAsTheScriptLeftAsItWas) {
    WriteBytes(LogIn(), "online\r\nexec \"/old/wendmark /s\"\r\n");
    // A folder under the backup's name makes the backup fail, since a file cannot be written over
    // a folder.
    ASSERT_TRUE(QDir(scripts).mkdir(QStringLiteral("oldlogin.cmd")));
    Begin();
    ConfirmLogIn(LogIn(), scripts);
    ASSERT_EQ(setup.boxes.shown.size(), 1);
    // The text is the script's path, the message and the backup's path. The comparison ends at the
    // blank after that path, so whatever follows is left open.
    EXPECT_TRUE(setup.boxes.shown[0].text.startsWith(LogIn() +
                                                     QStringLiteral(" was left as it was, "
                                                                    "because its backup copy ") +
                                                     scripts + QStringLiteral("/oldlogin.cmd ")))
        << setup.boxes.shown[0].text.toStdString();
    // Even the old hook keeps its bytes, because the script is not changed without a backup.
    EXPECT_EQ(ReadBytes(LogIn()), "online\r\nexec \"/old/wendmark /s\"\r\n");
    EXPECT_TRUE(picker.open);
}

TEST_F(HookFlow, APathWithALineBreakIsRefusedAndNothingIsWritten) {
    // The settings path is part of the hook command, and its line break would split the hook into
    // two script lines.
    setup.program.settings.SettingsFilePath = setup.folder.file(QStringLiteral("two\nlines.cfg"));
    Begin();
    ConfirmLogIn(LogIn(), scripts);
    ASSERT_EQ(setup.boxes.shown.size(), 1);
    EXPECT_TRUE(setup.boxes.shown[0].text.contains(QStringLiteral("holds a line break")));
    // Not even the "online" line has been added, so the refusal comes before the first write.
    EXPECT_EQ(ReadBytes(LogIn()), "dial\r\n");
    EXPECT_TRUE(picker.open);
}

}  // namespace
}  // namespace wendmark
