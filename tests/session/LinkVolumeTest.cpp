// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>

#include "core/common/DataVolume.h"
#include "core/platform/LinkCounters.h"
#include "core/session/LinkVolume.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

constexpr quint64 k32 = 4294967296ULL;

struct StepCase {
    const char* what;
    LinkReading before;
    LinkReading after;
    DataVolume moved;
};

TEST(VolumeBetween, CountsWhatMovedAndNeverMoreAcrossAResetOrANewLink) {
    const StepCase cases[] = {
        {"grown", {1000, 200, 7}, {5000, 900, 7}, {4000, 700}},
        {"unchanged", {1000, 200, 7}, {1000, 200, 7}, {0, 0}},
        // A counter that went back started again from 0: what it holds now
        // is what moved since; the other counter goes on.
        {"received reset", {9000, 200, 7}, {300, 900, 7}, {300, 700}},
        {"32-bit wrap", {k32 - 100, 200, 7}, {50, 250, 7}, {50, 50}},
        // Made again under its name: both count from 0, even where they
        // have passed the old link's values.
        {"new link", {1000, 200, 7}, {5000, 900, 8}, {5000, 900}},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(VolumeBetween(c.before, c.after), c.moved) << c.what;
    }
}

TEST(VolumeMeter, AddsEachLookSoAResetLosesOnlyTheLastStep) {
    VolumeMeter meter;
    EXPECT_FALSE(meter.Volume());
    meter.Look(LinkReading{100, 10, 3});
    // One reading says nothing about what moved: no made-up 0.
    EXPECT_FALSE(meter.Volume());
    meter.Look(LinkReading{600, 60, 3});
    meter.Look(std::nullopt);             // the link was not there for one look
    meter.Look(LinkReading{200, 20, 4});  // made again: from 0
    meter.Look(LinkReading{700, 25, 4});
    meter.Look(LinkReading{50, 30, 4});  // received reset in place
    ASSERT_TRUE(meter.Volume());
    EXPECT_EQ(*meter.Volume(), (DataVolume{500 + 200 + 500 + 50, 50 + 20 + 5 + 5}));
}

TEST(LinkStartRecord, ReadsBackWhatWasWrittenAndNothingElse) {
    const LinkStart start{QStringLiteral("ppp0"), {18446744073709551615ULL, 0, 12}};
    const std::optional<LinkStart> back = ParseLinkStart(LinkStartText(start));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->interfaceName, start.interfaceName);
    EXPECT_EQ(back->reading.received, start.reading.received);
    EXPECT_EQ(back->reading.sent, 0U);
    EXPECT_EQ(back->reading.index, 12);
    for (const char* bad :
         {"", "ppp0 1 2", "ppp0 1 2 3 4", "../x 1 2 3", "ppp0 -1 2 3", "ppp0 1 2 3x",
          "ppp0 99999999999 2 3", "ppp0 1  2 3", "ppp0 1 18446744073709551616 3"}) {
        EXPECT_FALSE(ParseLinkStart(QByteArray(bad))) << bad;
    }
}

class KernelCounters : public ::testing::Test {
  protected:
    void Link(const QString& name, const QByteArray& index, const QByteArray& received,
              const QByteArray& sent) const {
        ASSERT_TRUE(QDir().mkpath(root_.file(name + QStringLiteral("/statistics"))));
        root_.Write(name + QStringLiteral("/ifindex"), index);
        root_.Write(name + QStringLiteral("/statistics/rx_bytes"), received);
        root_.Write(name + QStringLiteral("/statistics/tx_bytes"), sent);
    }
    TempFolder root_;
    KernelLinkCounters counters_{root_.path()};
};

TEST_F(KernelCounters, ReadTheLinksCountersAndIndex) {
    Link(QStringLiteral("ppp0"), "5\n", "12957003\n", "1133210\n");
    const std::optional<LinkReading> reading = counters_.Read(QStringLiteral("ppp0"));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->received, 12957003U);
    EXPECT_EQ(reading->sent, 1133210U);
    EXPECT_EQ(reading->index, 5);
}

TEST_F(KernelCounters, NothingWhereACounterCannotBeRead) {
    Link(QStringLiteral("bad0"), "5\n", "12x\n", "1\n");
    Link(QStringLiteral("bad1"), "5\n", "\n", "1\n");
    Link(QStringLiteral("bad2"), "-5\n", "1\n", "1\n");
    Link(QStringLiteral("bad3"), "5\n", "1\n", "1\n\n");
    QDir().mkpath(root_.file(QStringLiteral("empty0")));
    for (const char* name : {"bad0", "bad1", "bad2", "bad3", "empty0", "gone0", "", "..", "../bad0",
                             "bad0/statistics"}) {
        EXPECT_FALSE(counters_.Read(QString::fromUtf8(name))) << name;
    }
}

TEST(MegabyteText, RoundsTenthsOfAMebibyteWithAPoint) {
    EXPECT_EQ(MegabyteText(0), QStringLiteral("0.0 MB"));
    EXPECT_EQ(MegabyteText(12957003), QStringLiteral("12.4 MB"));
    EXPECT_EQ(MegabyteText(1133210), QStringLiteral("1.1 MB"));
    EXPECT_EQ(MegabyteText(52429), QStringLiteral("0.1 MB"));  // half up
    EXPECT_EQ(MegabyteText(52428), QStringLiteral("0.0 MB"));
    EXPECT_EQ(MegabyteText(1048576 * 10 - 1), QStringLiteral("10.0 MB"));
    EXPECT_EQ(MegabyteText(18446744073709551615ULL), QStringLiteral("17592186044416.0 MB"));
}

}  // namespace
}  // namespace wendmark
