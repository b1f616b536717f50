// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/install/DialerHooks.h"
#include "install/InstallSupport.h"
#include "support/OrdinaryUser.h"
#include "trumpet/DialerScript.h"

namespace wendmark {
namespace {

using testing::AsciiScriptBytes;
using testing::InstallProgram;
using testing::ReadBytes;
using testing::WriteBytes;

// The blank in the folder name is deliberate: a hook line built from this path only works when the
// path has quotes of its own inside the command's.
const QString kExecutable = QStringLiteral("/opt/dial up/wendmark");
const HookCommand kCommand{kExecutable, QStringLiteral("/home/ann/wendmark.cfg")};
const QString kLogInHook = HookLine(HookPhase::LogIn, kCommand);
const QString kByeHook = HookLine(HookPhase::Bye, kCommand);

// Both calls pass the same two paths, yet the Bye line drops the settings file and ends in /e,
// while the LogIn line carries it and ends in /s. The capitals in /home/Ann/Wendmark.cfg must come
// through unchanged.
TEST(HookLines, NameTheProgramByItsPathWithTheSettingsFileOnlyAtLogIn) {
    EXPECT_EQ(HookLine(HookPhase::LogIn, HookCommand{QStringLiteral("/usr/bin/wendmark"),
                                                     QStringLiteral("/home/Ann/Wendmark.cfg")}),
              QStringLiteral("exec \"/usr/bin/wendmark /home/Ann/Wendmark.cfg /s\""));
    EXPECT_EQ(HookLine(HookPhase::Bye, HookCommand{QStringLiteral("/usr/bin/wendmark"),
                                                   QStringLiteral("/home/Ann/Wendmark.cfg")}),
              QStringLiteral("exec \"/usr/bin/wendmark /e\""));
}

// One script line and whether it counts as a hook of the program called wendmark.
struct LineCase {
    const char* line;
    bool hook;
};

class HookLineTest : public ::testing::TestWithParam<LineCase> {};

// Only the bare program name is passed in, so the folder in the line plays no part in the match. A
// false positive would let a later hooking overwrite a user's own exec line; a false negative
// would leave a stale hook and add a second.
TEST_P(HookLineTest, OnlyALineThatStartsThisProgramIsItsHook) {
    EXPECT_EQ(IsHookLine(QString::fromUtf8(GetParam().line), QStringLiteral("wendmark")),
              GetParam().hook);
}

// The true cases vary what may differ: quotes or none, leading blanks, letter case, backslashes
// with an .exe ending, and a quoted path holding a blank. The false ones fix the limits: the
// program must be the first word after exec, so "xterm -e wendmark" fails; its file name must
// match whole, so "wendmarker" fails; and a comment, a line without exec or a bare exec is no
// hook.
INSTANTIATE_TEST_SUITE_P(
    Lines, HookLineTest,
    ::testing::Values(
        LineCase{"exec \"/usr/bin/wendmark /home/a/wendmark.cfg /s\"", true},
        LineCase{"exec /elsewhere/wendmark /e", true}, LineCase{"  EXEC \"/x/WenDmArk /s\"", true},
        // Hooks written on the original system.
        LineCase{"exec \"c:\\trumpet\\wendmark.exe c:\\trumpet\\wendmark.cfg /s\"", true},
        LineCase{"exec \"\"/my dir/wendmark\" /e\"", true},
        // Foreign programs that merely share the letters.
        LineCase{"exec \"/home/gwen/bin/mailcheck\"", false},
        LineCase{"exec \"/home/owen/wendy /s\"", false},
        LineCase{"exec \"/usr/bin/xterm -e wendmark\"", false},
        LineCase{"exec \"/usr/bin/wendmarker\"", false}, LineCase{"# exec wendmark /s", false},
        LineCase{"wendmark /s", false}, LineCase{"exec", false}));

// A script's lines before and after hooking. The flag rewritten is true where an existing hook was
// replaced and false where lines were only added at the end; name becomes the test's suffix and so
// must be unique.
struct ScriptCase {
    const char* name;
    HookPhase phase;
    QStringList before;
    QStringList after;
    bool rewritten;
};

class HookScriptLinesTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HookScriptLinesTest, AppendsOrReplacesTheFirstHook) {
    const ScriptCase& c = GetParam();
    // The whole path is passed here, but the old hooks in the table lie in other folders, so a
    // hook from an earlier place of the program must be recognised by its file name.
    const HookedLines hooked = HookScriptLines(
        c.before, c.phase, c.phase == HookPhase::LogIn ? kLogInHook : kByeHook, kExecutable);
    EXPECT_EQ(hooked.lines, c.after);
    EXPECT_EQ(hooked.rewritten, c.rewritten);
}

// It names another folder than kExecutable, as a hook does after the program has moved.
const QString kOldHook = QStringLiteral("exec \"/old/place/wendmark /s\"");
const QString kForeign = QStringLiteral("exec \"/home/gwen/bin/mailcheck\"");

// A log-in script needs "online" as well as the hook. With neither, both go at the end. With an
// old hook but no "online", the hook keeps its place and "online" goes to the very top, so that it
// still comes first: dial, old hook becomes online, dial, new hook. The search for "online" heeds
// case but not word limits: "onlineish" in a comment is enough, "ONLINE" is not. With two old
// hooks only the first is replaced, and a bye script never gets "online".
INSTANTIATE_TEST_SUITE_P(
    Scripts, HookScriptLinesTest,
    ::testing::Values(
        ScriptCase{
            "NoOnlineNoHook",
            HookPhase::LogIn,
            {QStringLiteral("dial"), QStringLiteral("wait")},
            {QStringLiteral("dial"), QStringLiteral("wait"), QStringLiteral("online"), kLogInHook},
            false},
        ScriptCase{"OnlineInsideAWord",
                   HookPhase::LogIn,
                   {QStringLiteral("# wait until we are onlineish"), kForeign},
                   {QStringLiteral("# wait until we are onlineish"), kForeign, kLogInHook},
                   false},
        ScriptCase{"OnlineIsCaseSensitive",
                   HookPhase::LogIn,
                   {QStringLiteral("ONLINE")},
                   {QStringLiteral("ONLINE"), QStringLiteral("online"), kLogInHook},
                   false},
        ScriptCase{"HookElsewhereReplacedInPlace",
                   HookPhase::LogIn,
                   {QStringLiteral("online"), kOldHook, QStringLiteral("echo done")},
                   {QStringLiteral("online"), kLogInHook, QStringLiteral("echo done")},
                   true},
        ScriptCase{"HookedWithoutOnline",
                   HookPhase::LogIn,
                   {QStringLiteral("dial"), kOldHook},
                   {QStringLiteral("online"), QStringLiteral("dial"), kLogInHook},
                   true},
        ScriptCase{"TwoHooksOnlyTheFirst",
                   HookPhase::LogIn,
                   {QStringLiteral("online"), kOldHook, QStringLiteral("x"), kOldHook},
                   {QStringLiteral("online"), kLogInHook, QStringLiteral("x"), kOldHook},
                   true},
        ScriptCase{"ForeignExecLineStays",
                   HookPhase::LogIn,
                   {QStringLiteral("online"), kForeign},
                   {QStringLiteral("online"), kForeign, kLogInHook},
                   false},
        ScriptCase{"ByeGetsNoOnline",
                   HookPhase::Bye,
                   {QStringLiteral("hangup")},
                   {QStringLiteral("hangup"), kByeHook},
                   false},
        ScriptCase{"ByeHookReplaced",
                   HookPhase::Bye,
                   {QStringLiteral("exec \"/old/wendmark /e\""), QStringLiteral("bye")},
                   {kByeHook, QStringLiteral("bye")},
                   true},
        ScriptCase{
            "EmptyScript", HookPhase::LogIn, {}, {QStringLiteral("online"), kLogInHook}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// It already holds an old hook, so hooking it is a rewrite and has to make a backup.
const QByteArray kHookedScriptText = "online\r\nexec \"/old/wendmark /s\"\r\n";

// The script files themselves, in a folder of their own.
class HookScriptFileTest : public ::testing::Test {
  protected:
    QString Script() const { return setup.folder.file(QStringLiteral("login.cmd")); }
    // The backup lies beside the script under the script's file name with "old" put before it.
    QString Backup() const { return setup.folder.file(QStringLiteral("oldlogin.cmd")); }
    bool Hook(FileError* error = nullptr) {
        return HookScriptFile(Script(), HookPhase::LogIn, setup.Command(), error);
    }
    // The line expected in the script after Hook(), with the CR LF ending; tests on bare line
    // feeds build theirs without it.
    QByteArray Hooked() const {
        return AsciiScriptBytes(HookLine(HookPhase::LogIn, setup.Command())) + "\r\n";
    }
    // Folders are listed too, so a leftover of either kind shows up. QDir sorts by name, which is
    // why login.cmd stands before oldlogin.cmd in the expected lists.
    QStringList FolderEntries() const {
        return QDir(setup.folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    InstallProgram setup;
};

TEST_F(HookScriptFileTest, AppendingEndsAnUnendedLastLineFirstAndMakesNoBackup) {
    // The last line has no ending. Without one added first, the script would read "waitonline" and
    // both lines would be lost.
    WriteBytes(Script(), "dial\r\nwait");
    ASSERT_TRUE(Hook());
    EXPECT_EQ(ReadBytes(Script()), "dial\r\nwait\r\nonline\r\n" + Hooked());
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("login.cmd")});
}

TEST_F(HookScriptFileTest, ARewriteKeepsTheOldTextBesideTheScriptAndLeavesNoScratch) {
    const QByteArray old = "online\r\nexec \"/old/wendmark /s\"\r\nbye\r\n";
    WriteBytes(Script(), old);
    ASSERT_TRUE(Hook());
    EXPECT_EQ(ReadBytes(Script()), "online\r\n" + Hooked() + "bye\r\n");
    // The backup must hold the old bytes exactly, the old hook included.
    EXPECT_EQ(ReadBytes(Backup()), old);
    EXPECT_EQ(FolderEntries(),
              (QStringList{QStringLiteral("login.cmd"), QStringLiteral("oldlogin.cmd")}));
}

// The first hooking only appends, so it leaves no backup. The second finds the program's own hook
// and replaces it with the same line, which still counts as a rewrite: the backup then holds the
// once-hooked text, not "dial". The third has to cope with a backup that is already there.
TEST_F(HookScriptFileTest, HookingTwiceChangesNothingButTheBackup) {
    WriteBytes(Script(), "dial\r\n");
    ASSERT_TRUE(Hook());
    const QByteArray once = ReadBytes(Script());
    ASSERT_TRUE(Hook());
    EXPECT_EQ(ReadBytes(Script()), once);
    EXPECT_EQ(ReadBytes(Backup()), once);
    ASSERT_TRUE(Hook());
    EXPECT_EQ(ReadBytes(Script()), once);
}

// Putting a new file in place of the name login.cmd would turn the link into a plain file and
// leave real.cmd with its old hook.
TEST_F(HookScriptFileTest, ALinkedScriptKeepsItsLinkAndTheFileBehindItIsHooked) {
    const QString real = setup.folder.file(QStringLiteral("real.cmd"));
    WriteBytes(real, "online\r\nexec \"/old/wendmark /s\"\r\n");
    ASSERT_TRUE(QFile::link(real, Script()));
    ASSERT_TRUE(Hook());
    EXPECT_TRUE(QFileInfo(Script()).isSymLink());
    EXPECT_EQ(ReadBytes(real), "online\r\n" + Hooked());
}

// The letter ł has no place in Windows ANSI, so the hook line can only be written as UTF-8. The
// rest of this script is ASCII, which reads the same in both encodings.
TEST_F(HookScriptFileTest, ApathOutsideWindowsAnsiTurnsTheScriptIntoUtf8Whole) {
    WriteBytes(Script(), "online\r\nexec \"/old/wendmark /s\"\r\n");
    const HookCommand command{QStringLiteral("/home/łukasz/wendmark"),
                              QStringLiteral("/home/łukasz/wendmark.cfg")};
    ASSERT_TRUE(HookScriptFile(Script(), HookPhase::LogIn, command, nullptr));
    EXPECT_EQ(ReadBytes(Script()),
              "online\r\n" + HookLine(HookPhase::LogIn, command).toUtf8() + "\r\n");
}

TEST_F(HookScriptFileTest, AScriptThatCannotBeReadIsNamedAndNothingIsWritten) {
    // The script was never created here. The hooking must report its path and must not make a new
    // script in its stead.
    FileError error;
    EXPECT_FALSE(Hook(&error));
    EXPECT_EQ(error.path, Script());
    EXPECT_TRUE(error.failed());
    EXPECT_TRUE(FolderEntries().isEmpty());
}

// A backup name taken by a folder makes the backup fail as a full disk
// would: then the script is not rewritten either.
TEST_F(HookScriptFileTest, AFailedBackupLeavesTheScriptExactlyAsItWas) {
    const QByteArray old = "online\r\nexec \"/old/wendmark /s\"\r\n";
    WriteBytes(Script(), old);
    // A folder in the way stops root as well, which a mere lack of write permission would not.
    ASSERT_TRUE(QDir(setup.folder.path()).mkdir(QStringLiteral("oldlogin.cmd")));
    FileError error;
    EXPECT_FALSE(Hook(&error));
    EXPECT_EQ(error.path, Backup());
    EXPECT_EQ(ReadBytes(Script()), old);
}

// The line ending is taken from the script itself, for an append and for a rewrite alike. In the
// second part "bye" has no ending and gets a bare line feed, while "online" is put at the top
// because the script lacked it.
TEST_F(HookScriptFileTest, AScriptWithBareLineFeedsKeepsThem) {
    WriteBytes(Script(), "dial\nwait\n");
    ASSERT_TRUE(Hook());
    const QByteArray hook = AsciiScriptBytes(HookLine(HookPhase::LogIn, setup.Command()));
    EXPECT_EQ(ReadBytes(Script()), "dial\nwait\nonline\n" + hook + "\n");
    WriteBytes(Script(), "exec \"/old/wendmark /s\"\nbye");
    ASSERT_TRUE(Hook());
    EXPECT_EQ(ReadBytes(Script()), "online\n" + hook + "\nbye\n");
}

// A home like "/home/Zoë Müller": the dialer reads the hook line in the
// script's own encoding, so the letters go in as that encoding writes them,
// and the stand-in dialer runs the very paths.
TEST_F(HookScriptFileTest, AnAccentedHomeGoesInAsTheScriptsOwnEncodingReadsIt) {
    const HookCommand command{QStringLiteral("/home/Zoë Müller/wendmark"),
                              QStringLiteral("/home/Zoë Müller/wendmark.cfg")};
    // The first script is plain ASCII and gets Windows ANSI, so ë goes in as the byte EB. The
    // second holds é as the lone byte E9, which is not valid UTF-8, so it is ANSI too. The third
    // holds é as C3 A9, so the hook must follow in UTF-8, with ë as C3 AB.
    const struct {
        QByteArray before;
        QByteArray home;
    } cases[] = {
        {"dial\r\n", "/home/Zo\xEB M\xFCller"},
        {"# caf\xE9\r\n", "/home/Zo\xEB M\xFCller"},
        {"# caf\xC3\xA9\r\n", "/home/Zo\xC3\xAB M\xC3\xBCller"},
    };
    for (const auto& c : cases) {
        WriteBytes(Script(), c.before);
        ASSERT_TRUE(HookScriptFile(Script(), HookPhase::LogIn, command, nullptr));
        EXPECT_EQ(ReadBytes(Script()), c.before + "online\r\nexec \"\"" + c.home +
                                           "/wendmark\" \"" + c.home + "/wendmark.cfg\" /s\"\r\n");
        // The dialer must see one command of three words; without the inner quotes the blank in
        // the home folder would cut each path in two.
        EXPECT_EQ(
            trumpet::ExecCommands(Script()),
            (QList<QStringList>{{command.executable, command.settingsPath, QStringLiteral("/s")}}));
        // A plain append makes no backup, and so none is carried into the next round either.
        EXPECT_FALSE(QFileInfo::exists(Backup()));
    }
}

// Appending a path that Windows ANSI cannot hold rewrites a Windows ANSI
// script whole as UTF-8: a rewrite like any other, with its backup.
TEST_F(HookScriptFileTest, AScriptTurnedIntoUtf8ToTakeTheHookIsBackedUp) {
    const QByteArray old = "# caf\xe9\r\ndial\r\n";
    WriteBytes(Script(), old);
    const HookCommand command{QStringLiteral("/home/łukasz/wendmark"),
                              QStringLiteral("/home/łukasz/wendmark.cfg")};
    ASSERT_TRUE(HookScriptFile(Script(), HookPhase::LogIn, command, nullptr));
    // The old é changes from E9 to C3 A9 along with the new line. Left as it was, the file would
    // mix two encodings and be valid in neither as a whole.
    EXPECT_EQ(ReadBytes(Script()), "# caf\xc3\xa9\r\ndial\r\nonline\r\n" +
                                       HookLine(HookPhase::LogIn, command).toUtf8() + "\r\n");
    EXPECT_EQ(ReadBytes(Backup()), old);
}

// Log-in scripts often hold an account's name and password.
TEST_F(HookScriptFileTest, TheBackupKeepsTheScriptsModeOwnerAndGroup) {
    const bool root = ::geteuid() == 0;
    // Each of these modes denies something that the 0644 of the older backup grants: 0600 keeps
    // out group and others, 0640 others, 0604 the group. A backup that kept its earlier mode would
    // fail every round.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
        WriteBytes(Script(), kHookedScriptText);
        // daemon's group, where root may give it.
        const gid_t group = root ? 1 : ::getegid();
        // Only root may hand a file to a group it is not in. An ordinary user passes its own group
        // here, so the call changes nothing and still succeeds.
        ASSERT_EQ(::chown(QFile::encodeName(Script()).constData(), ::geteuid(), group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Script()).constData(), mode), 0);
        // A backup left from an earlier hooking that anybody may read.
        WriteBytes(Backup(), "older");
        ASSERT_EQ(::chmod(QFile::encodeName(Backup()).constData(), 0644), 0);
        ASSERT_TRUE(Hook());
        struct stat backup {};
        ASSERT_EQ(::stat(QFile::encodeName(Backup()).constData(), &backup), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(backup.st_mode & 07777, mode);
        EXPECT_EQ(backup.st_uid, ::geteuid());
        EXPECT_EQ(backup.st_gid, group);
        EXPECT_EQ(ReadBytes(Backup()), kHookedScriptText);
    }
}

// As root, in a folder that everybody may write (the sticky /tmp of a
// shared machine), the backup's name may hold what another user planted.
class PlantedBackupTest : public HookScriptFileTest {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can plant a file of another user";
        }
        // The folder is opened to everybody with the sticky bit set. The script gets 0600 and the
        // victim 0640 on purpose: if the hooking wrote through a planted name and gave it the
        // script's mode, the victim's mode would change visibly.
        ASSERT_EQ(::chmod(QFile::encodeName(setup.folder.path()).constData(), 01777), 0);
        WriteBytes(Script(), kHookedScriptText);
        ASSERT_EQ(::chmod(QFile::encodeName(Script()).constData(), 0600), 0);
        WriteBytes(victim.file(QStringLiteral("precious.txt")), "precious");
        ASSERT_EQ(::chmod(QFile::encodeName(Victim()).constData(), 0640), 0);
    }
    QString Victim() const { return victim.file(QStringLiteral("precious.txt")); }
    // Bytes, mode and owner are checked, since a write, a chmod or a chown that went through the
    // planted name would each leave a different trace.
    void ExpectVictimUntouched() const {
        EXPECT_EQ(ReadBytes(Victim()), "precious");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(Victim()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_uid, 0u);
    }
    TempFolder victim;
};

TEST_F(PlantedBackupTest, ALinkOfAnotherUserIsRefusedAndTheScriptKept) {
    ASSERT_TRUE(QFile::link(Victim(), Backup()));
    // lchown changes the owner of the link itself; chown would follow it and give the victim away
    // instead.
    ASSERT_EQ(::lchown(QFile::encodeName(Backup()).constData(), 65534, 65534), 0);
    FileError error;
    EXPECT_FALSE(Hook(&error));
    EXPECT_EQ(error.path, Backup());
    // The message must name the foreign link as the reason, not just some failure to write.
    EXPECT_EQ(error.message, kMsgFileForeignLink);
    ExpectVictimUntouched();
    EXPECT_EQ(ReadBytes(Script()), kHookedScriptText);
}

TEST_F(PlantedBackupTest, ASecondNameOfAnotherFileOrAFileOfAnotherUserIsReplaced) {
    // A hard link makes the backup's name a second name of the victim's file. Writing into it in
    // place would overwrite "precious", so the name has to be given to a new file, which then
    // carries the script's 0600.
    ASSERT_EQ(
        ::link(QFile::encodeName(Victim()).constData(), QFile::encodeName(Backup()).constData()),
        0);
    ASSERT_TRUE(Hook());
    ExpectVictimUntouched();
    struct stat backup {};
    ASSERT_EQ(::stat(QFile::encodeName(Backup()).constData(), &backup), 0);
    EXPECT_EQ(backup.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(Backup()), kHookedScriptText);

    // The second part needs an old hook again, for otherwise the backup would hold the hooked text
    // of the first part.
    WriteBytes(Script(), kHookedScriptText);
    ASSERT_TRUE(QFile::remove(Backup()));
    WriteBytes(Backup(), "planted");
    ASSERT_EQ(::chown(QFile::encodeName(Backup()).constData(), 65534, 65534), 0);
    ASSERT_TRUE(Hook());
    ASSERT_EQ(::stat(QFile::encodeName(Backup()).constData(), &backup), 0);
    // A planted file that was merely refilled would still belong to user 65534, who could then
    // read the old script; the new backup must be root's own.
    EXPECT_EQ(backup.st_uid, 0u);
    EXPECT_EQ(backup.st_mode & 07777, 0600u);
}

// Root may write where others may not, so as root the hooking runs in a
// child that has become an ordinary user.
struct RefusedCase {
    // A script's text with the permissions of the script and of its folder, one combination of
    // which must make the hooking fail.
    const char* name;
    QByteArray script;
    QFile::Permissions scriptMode;
    QFile::Permissions folderMode;
};

const QFile::Permissions kReadOnly = QFile::ReadOwner;
const QFile::Permissions kAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RefusedScriptTest : public HookScriptFileTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedScriptTest, IsNamedAndLeftExactlyAsItWas) {
    const RefusedCase& c = GetParam();
    WriteBytes(Script(), c.script);
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        // The modes under test are set for the owner, so folder and script must belong to the user
        // the child becomes.
        for (const QString& path : {setup.folder.path(), Script()}) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        }
    }
    QFile::setPermissions(Script(), c.scriptMode);
    QFile::setPermissions(setup.folder.path(), c.folderMode);
    const auto check = [this] {
        FileError error;
        EXPECT_FALSE(Hook(&error));
        // Which path is named depends on the step that is refused: the script's when it cannot be
        // read or written, the backup's when that cannot be made.
        EXPECT_TRUE(error.path == Script() || error.path == Backup()) << error.path.toStdString();
        EXPECT_TRUE(error.failed());
    };
    // The group is given up first, because a process that has already left root's user id may no
    // longer change its group.
    testing::CheckAsOrdinaryUser([] { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; },
                                 check);
    // Full permissions come back before the checks, since an ordinary user could not read back the
    // write-only script, nor clear a folder it may not write.
    QFile::setPermissions(setup.folder.path(), kAll);
    QFile::setPermissions(Script(), kAll);
    EXPECT_EQ(ReadBytes(Script()), c.script);
    // No backup may be left behind either, even where the folder is writable and only the script
    // is not.
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("login.cmd")});
}

const QByteArray kHookedScript = "online\r\nexec \"/old/wendmark /s\"\r\n";

// The hooked script needs a rewrite and "dial" only an append, so a read-only script is tried both
// ways. In FolderReadOnly the script itself could be written, but no backup can be made beside it,
// and without one there must be no rewrite.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedScriptTest,
    ::testing::Values(RefusedCase{"ReadOnlyHooked", kHookedScript, kReadOnly, kAll},
                      RefusedCase{"ReadOnlyUnhooked", "dial\r\n", kReadOnly, kAll},
                      RefusedCase{"Unreadable", kHookedScript, QFile::WriteOwner, kAll},
                      RefusedCase{"FolderReadOnly", kHookedScript, kAll,
                                  QFile::ReadOwner | QFile::ExeOwner}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendmark
