// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/platform/RuntimeFolder.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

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
    EXPECT_EQ(RuntimeFolderPath(), QStringLiteral("/tmp/wendmark-%1").arg(::getuid()));
}

TEST_F(RuntimeFolderTest, GivenFolderWinsOverXdg) {
    ScopedEnvironment env("XDG_RUNTIME_DIR", temp.path());
    ScopedEnvironment mine("WENDMARK_RUNTIME_DIR", temp.file(QStringLiteral("mine")));
    EXPECT_EQ(RuntimeFolderPath(), temp.file(QStringLiteral("mine")));
}

struct Refusal {
    const char* what;
    void (*make)(const QString& path, const QString& scratch);
    RuntimeFolderProblem problem;
};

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
        const mode_t before = PermissionBits(path);
        ScopedEnvironment env("WENDMARK_RUNTIME_DIR", path);
        EXPECT_EQ(CheckRuntimeFolder(path), refusal.problem);
        EXPECT_TRUE(OpenRuntimeFolder().isEmpty());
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

}  // namespace
}  // namespace wendmark
