// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <net/if.h>

#include <QProcess>

#include "core/platform/RasLinux.h"
#include "core/platform/RasSimulated.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Checks how an active link is found and hung up, without a real dial-up connection. The simulated
// link keeps its state in a text file, which the test writes and HangUp changes; case and
// surrounding blanks in it do not matter, and 0 means no connection. The PppLinks tests choose
// network interfaces by name pattern and use loopback where they need one that exists.
TEST(SimulatedLinksTest, FileSaysWhetherTheLinkIsUpAndHangingUpWritesDown) {
    TempFolder folder;
    SimulatedLinks links(folder.file(QStringLiteral("link")));
    EXPECT_EQ(links.ActiveConnection(), 0u);  // no file
    folder.Write(QStringLiteral("link"), " UP\n");
    EXPECT_EQ(links.ActiveConnection(), SimulatedLinks::kHandle);
    links.HangUp(links.ActiveConnection());
    EXPECT_EQ(folder.Read(QStringLiteral("link")).trimmed(), "down");
    EXPECT_EQ(links.ActiveConnection(), 0u);
}

struct PidCase {
    const char* content;
    qint64 pid;
};

class PidFileTest : public ::testing::TestWithParam<PidCase> {};

// 0 stands for no usable pid. Blanks around the number and later lines are ignored, but 0, 1 and
// -1 are refused: to kill(), 0 and -1 mean whole sets of processes, and 1 is init. The last case
// is too large for a pid_t.
TEST_P(PidFileTest, OnlyAPlainNumberOnTheFirstLineIsAPid) {
    EXPECT_EQ(PidFromPidFile(GetParam().content), GetParam().pid);
}

INSTANTIATE_TEST_SUITE_P(Table, PidFileTest,
                         ::testing::Values(PidCase{"1234\n", 1234},
                                           PidCase{"  1234 \nppp0\n", 1234}, PidCase{"", 0},
                                           PidCase{"-1\n", 0}, PidCase{"1\n", 0}, PidCase{"0\n", 0},
                                           PidCase{"12a4\n", 0}, PidCase{"1234 5678\n", 0},
                                           PidCase{"99999999999999\n", 0}));

TEST(PppLinksTest, InterfacePatternsDefaultToPppAndNameOthers) {
    PppLinks standard(InterfacePatterns(QString()));
    EXPECT_TRUE(standard.Matches(QStringLiteral("ppp0")));
    EXPECT_FALSE(standard.Matches(QStringLiteral("eth0")));
    // Patterns that are given replace the default, so ppp0 no longer matches below.
    PppLinks named(InterfacePatterns(QStringLiteral("wwan*, tun0")));
    EXPECT_TRUE(named.Matches(QStringLiteral("wwan1")));
    EXPECT_TRUE(named.Matches(QStringLiteral("tun0")));
    EXPECT_FALSE(named.Matches(QStringLiteral("ppp0")));
}

TEST(PppLinksTest, LoopbackIsNeverADialUpLinkUnlessNamed) {
    // The machine may have a real ppp link, so the result need not be 0; it only must not be
    // loopback's index.
    EXPECT_EQ(PppLinks(InterfacePatterns(QString())).ActiveConnection() == if_nametoindex("lo"),
              false);
    EXPECT_EQ(PppLinks({QStringLiteral("lo")}).ActiveConnection(), if_nametoindex("lo"));
}

TEST(PppLinksTest, PidFileThatNamesAnotherProgramIsNotObeyed) {
    TempFolder folder;
    QProcess bystander;
    bystander.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(bystander.waitForStarted());
    // The pid file bears the interface's name and holds the pid of a live process that has nothing
    // to do with the link.
    folder.Write(QStringLiteral("lo.pid"), QByteArray::number(bystander.processId()) + "\n");

    PppLinks links({QStringLiteral("lo")}, folder.path());
    links.HangUp(if_nametoindex("lo"));
    // False means that sleep was still running after 300 ms, so HangUp did not end it.
    EXPECT_FALSE(bystander.waitForFinished(300));
    bystander.kill();
    bystander.waitForFinished();
}

}  // namespace
}  // namespace wendmark
