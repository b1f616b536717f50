// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>

#include "core/platform/RuntimeFolder.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Tests how the runtime folder is chosen from the environment, created, checked and tidied, and
// how notes are kept in it. The fixture clears both variables for each test, so a test sets just
// what it needs with further ScopedEnvironment objects, which put the fixture's state back when
// they go. Folders in a wrong state are built by hand, since the tests must know the exact mode,
// owner and age of what they hand over. Tests that give a file or folder to another user need root
// and are skipped otherwise.
class RuntimeFolderTest : public ::testing::Test {
  protected:
    TempFolder temp;
    ScopedEnvironment xdg{"XDG_RUNTIME_DIR", QString()};
    ScopedEnvironment given{"WENDMARK_RUNTIME_DIR", QString()};
};

TEST_F(RuntimeFolderTest, GivenFolderIsCreatedPrivateWithItsParents) {
    const QString path = temp.file(QStringLiteral("a/b/run"));
    ScopedEnvironment env("WENDMARK_RUNTIME_DIR", path);
    EXPECT_EQ(OpenRuntimeFolder(), path);
    EXPECT_EQ(PermissionBits(path), 0700u);
}

TEST_F(RuntimeFolderTest, MissingParentsArePrivateWhateverTheUmask) {
    // With an umask of 0 the kernel takes nothing off the mode a folder is created with, so 0700
    // must come from the code under test. The umask belongs to the whole process and is put back
    // before the checks.
    const mode_t oldMask = ::umask(0);
    const QString path = temp.file(QStringLiteral("a/b/run"));
    ScopedEnvironment env("WENDMARK_RUNTIME_DIR", path);
    EXPECT_EQ(OpenRuntimeFolder(), path);
    ::umask(oldMask);
    for (const QString& folder :
         {temp.file(QStringLiteral("a")), temp.file(QStringLiteral("a/b")), path}) {
        EXPECT_EQ(PermissionBits(folder), 0700u) << qPrintable(folder);
    }
}

TEST_F(RuntimeFolderTest, RelativeGivenFolderIsMadeAbsolute) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    ScopedEnvironment env("WENDMARK_RUNTIME_DIR", QStringLiteral("./run/../sockets"));
    // The working directory is reported with links resolved, so the temporary folder is made
    // canonical too. "./run/../sockets" then shortens to "sockets", although no "run" was created.
    const QString expected = QDir(temp.path()).canonicalPath() + QStringLiteral("/sockets");
    EXPECT_EQ(RuntimeFolderPath(), expected);
    EXPECT_EQ(OpenRuntimeFolder(), expected);
    QDir::setCurrent(before);
}

TEST_F(RuntimeFolderTest, XdgRuntimeFolderGetsAPrivateSubfolder) {
    ScopedEnvironment env("XDG_RUNTIME_DIR", temp.path());
    const QString expected = temp.file(QStringLiteral("wendmark"));
    EXPECT_EQ(RuntimeFolderPath(), expected);
    EXPECT_EQ(OpenRuntimeFolder(), expected);
    EXPECT_EQ(PermissionBits(expected), 0700u);
}

TEST_F(RuntimeFolderTest, WithoutXdgTheFolderIsPerUserInTmp) {
    // Only the path is asked for, so the test makes nothing in the shared /tmp. User 1000 gets
    // /tmp/wendmark-1000.
    EXPECT_EQ(RuntimeFolderPath(), QStringLiteral("/tmp/wendmark-%1").arg(::getuid()));
}

TEST_F(RuntimeFolderTest, GivenFolderWinsOverXdg) {
    ScopedEnvironment env("XDG_RUNTIME_DIR", temp.path());
    ScopedEnvironment mine("WENDMARK_RUNTIME_DIR", temp.file(QStringLiteral("mine")));
    EXPECT_EQ(RuntimeFolderPath(), temp.file(QStringLiteral("mine")));
}

// One thing found in place of a proper folder. `make` builds it at `path`; `scratch` is a second
// free name beside it, for a case that needs one.
struct Refusal {
    const char* what;
    void (*make)(const QString& path, const QString& scratch);
    RuntimeFolderProblem problem;
};

// The mode is set in a second step because mkdir is subject to the umask: 0770 under 022 would end
// as 0750 and no longer be a group-writable folder.
void MakeFolder(const QString& path, mode_t mode) {
    QDir().mkdir(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
}

const Refusal kRefusals[] = {
    {"group-writable", [](const QString& p, const QString&) { MakeFolder(p, 0770); },
     RuntimeFolderProblem::OpenToOthers},
    {"other-writable", [](const QString& p, const QString&) { MakeFolder(p, 0703); },
     RuntimeFolderProblem::OpenToOthers},
    {"symlink to a private folder",
     [](const QString& p, const QString& scratch) {
         // The folder behind the link has a proper mode, so the link itself is the one reason to
         // refuse.
         MakeFolder(scratch, 0700);
         QFile::link(scratch, p);
     },
     RuntimeFolderProblem::NotADirectory},
    {"regular file",
     [](const QString& p, const QString&) {
         QFile file(p);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
     },
     RuntimeFolderProblem::NotADirectory},
};

TEST_F(RuntimeFolderTest, UnsafeFoldersAreRefusedAndLeftAlone) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        TempFolder place;
        const QString path = place.file(QStringLiteral("run"));
        refusal.make(path, place.file(QStringLiteral("real")));
        // Read with lstat, so in the symlink case this is the mode of the link, not of its target.
        const mode_t before = PermissionBits(path);
        ScopedEnvironment env("WENDMARK_RUNTIME_DIR", path);
        EXPECT_EQ(CheckRuntimeFolder(path), refusal.problem);
        EXPECT_TRUE(OpenRuntimeFolder().isEmpty());
        // A refused folder keeps its mode: it is not repaired and then used.
        EXPECT_EQ(PermissionBits(path), before);
    }
}

TEST_F(RuntimeFolderTest, FolderOfAnotherUserIsRefused) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to give a folder away";
    }
    const QString path = temp.file(QStringLiteral("run"));
    MakeFolder(path, 0700);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    ScopedEnvironment env("WENDMARK_RUNTIME_DIR", path);
    EXPECT_EQ(CheckRuntimeFolder(path), RuntimeFolderProblem::OtherOwner);
    EXPECT_TRUE(OpenRuntimeFolder().isEmpty());
}

// A note goes straight under its name: nothing else is left in the folder,
// and a note written over a longer one reads back as itself, not with the
// older one's tail.
TEST_F(RuntimeFolderTest, NotesAreWrittenWholeUnderTheirNamesAlone) {
    const QString path = temp.file(QStringLiteral("run"));
    ScopedEnvironment env("WENDMARK_RUNTIME_DIR", path);
    ASSERT_TRUE(WriteRuntimeNote(QStringLiteral("link-start"), "ppp0 3 123456789 987654321\n"));
    // 11 bytes over 27: without truncation 16 bytes of the first note would stay behind.
    ASSERT_TRUE(WriteRuntimeNote(QStringLiteral("link-start"), "ppp0 3 1 2\n"));
    EXPECT_EQ(ReadRuntimeNote(QStringLiteral("link-start")), QByteArray("ppp0 3 1 2\n"));
    // Hidden and System bring in dot names, sockets and broken links, so a leftover of such a kind
    // would show too.
    EXPECT_EQ(
        QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("link-start")});
    EXPECT_EQ(PermissionBits(path + QStringLiteral("/link-start")), 0600u);
}

// Sets both times of an entry back by `seconds`. A link is not followed, so the link itself ages
// and its target keeps its times.
void SetAge(const QString& path, qint64 seconds) {
    const timespec stamp{::time(nullptr) - seconds, 0};
    const timespec stamps[2] = {stamp, stamp};
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), stamps, AT_SYMLINK_NOFOLLOW), 0);
}

// What killed writers of older versions left goes once it is a minute
// old; what may still be someone's, or is not such a leftover, stays.
TEST_F(RuntimeFolderTest, OnlyOldLeftoversOfKilledWritersAreRemoved) {
    const QString run = temp.file(QStringLiteral("run"));
    MakeFolder(run, 0700);
    const QString elsewhere = temp.file(QStringLiteral("precious"));
    temp.Write(QStringLiteral("precious"), "keep");
    struct Entry {
        const char* name;
        enum { File, Folder, FolderWithFile, Link } kind;
        qint64 ageSeconds;
        bool stays;
    };
    // The first three rows are due to go. The others each miss in some point: too young, a folder
    // with something in it, a link, a folder under a file's name, no digits after ".new-", nothing
    // before it, no such suffix, or eight characters after the dot where ".Ab12Cd" has six.
    const Entry entries[] = {
        {"start-0123456789abcdef.new-4242", Entry::File, 3600, false},
        {"link-start.new-2147483600", Entry::File, 61 + 60, false},
        {".Ab12Cd", Entry::Folder, 3600, false},
        {"start-0123456789abcdef.new-4243", Entry::File, 5, true},
        {".Xy34Zw", Entry::Folder, 5, true},
        {".Qr56St", Entry::FolderWithFile, 3600, true},
        {"link-start.new-77", Entry::Link, 3600, true},
        {"folder.new-78", Entry::Folder, 3600, true},
        {"notes.new-old", Entry::File, 3600, true},
        {".new-79", Entry::File, 3600, true},
        {"link-start", Entry::File, 3600, true},
        {".toolong7", Entry::Folder, 3600, true},
    };
    for (const Entry& entry : entries) {
        const QString path = run + QLatin1Char('/') + QLatin1String(entry.name);
        switch (entry.kind) {
            case Entry::File:
                temp.Write(QStringLiteral("run/") + QLatin1String(entry.name), "half");
                break;
            case Entry::Folder:
                ASSERT_TRUE(QDir().mkdir(path));
                break;
            case Entry::FolderWithFile:
                ASSERT_TRUE(QDir().mkdir(path));
                temp.Write(QStringLiteral("run/%1/wendmark.sock").arg(QLatin1String(entry.name)),
                           {});
                break;
            case Entry::Link:
                ASSERT_TRUE(QFile::link(elsewhere, path));
                break;
        }
        // Comes after the entry is filled, since putting a file into a folder renews the folder's
        // modification time.
        SetAge(path, entry.ageSeconds);
    }
    RemoveRuntimeLeftovers(run);
    for (const Entry& entry : entries) {
        const QString path = run + QLatin1Char('/') + QLatin1String(entry.name);
        // exists() follows links and would call a link with a lost target gone, hence the second
        // question.
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), entry.stays)
            << entry.name;
    }
    EXPECT_EQ(temp.Read(QStringLiteral("precious")), QByteArray("keep"));
}

TEST_F(RuntimeFolderTest, AnotherUsersLeftoverIsLeftAlone) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to give a file away";
    }
    const QString run = temp.file(QStringLiteral("run"));
    MakeFolder(run, 0700);
    // The name and the age of an entry that the test above sees removed, so the owner makes the
    // difference.
    const QString theirs = run + QStringLiteral("/start-0123456789abcdef.new-4242");
    temp.Write(QStringLiteral("run/start-0123456789abcdef.new-4242"), "half");
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody), 0);
    SetAge(theirs, 3600);
    RemoveRuntimeLeftovers(run);
    EXPECT_TRUE(QFileInfo::exists(theirs));
}

}  // namespace
}  // namespace wendmark
