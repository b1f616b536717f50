// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>

#include "core/common/DataVolume.h"
#include "core/platform/LinkCounters.h"
#include "core/platform/Ras.h"
#include "core/session/LinkVolume.h"
#include "core/session/TimerMode.h"
#include "core/startup/ProgramRun.h"
#include "platform/RegistryTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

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
    // A record without its line feed is one a power cut may have cut inside
    // a counter.
    for (const char* bad : {"", "\n", "ppp0 1 2\n", "ppp0 1 2 3 4\n", "../x 1 2 3\n",
                            "ppp0 -1 2 3\n", "ppp0 1 2 3x\n", "ppp0 99999999999 2 3\n",
                            "ppp0 1  2 3\n", "ppp0 1 18446744073709551616 3\n",
                            "ppp0 12 18446744073709551615 0", "ppp0 12 18446744073709551615 ",
                            // a longer record's tail after a shorter one
                            "ppp0 1 2 3\n45\n"}) {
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

// One link, ppp0, up from the start.
class OneLinkUp final : public DialUpLinks {
  public:
    quint32 ActiveConnection() override { return 1; }
    QString LinkName(quint32) override { return QStringLiteral("ppp0"); }
    QStringList ConnectedLinkNames() override { return {QStringLiteral("ppp0")}; }
    void HangUp(quint32) override {}
};

// The running session's volume so far, as the tray shows it on each tick:
// counters of a folder laid out as /sys/class/net, a runtime folder of the
// test's own.
class RunningVolumeTest : public KernelCounters {
  protected:
    RunningVolumeTest() {
        program.settings.LogFilePath = files.file(QStringLiteral("wendmark.log"));
        program.settings.CurrencyName = QStringLiteral("Dollars");
    }
    void Counters(const QByteArray& index, quint64 received, quint64 sent) const {
        Link(QStringLiteral("ppp0"), index, QByteArray::number(received), QByteArray::number(sent));
    }

    TempFolder files;
    ScopedEnvironment runtime{"WENDMARK_RUNTIME_DIR", files.file(QStringLiteral("runtime"))};
    testing::TestServices stand;
    OneLinkUp links;
    Program program{
        {stand.clock, stand.formats, stand.boxes, stand.windows, stand.sounds, links, counters_}};
    ProgramRun run{program};
};

TEST_F(RunningVolumeTest, AScriptSessionCountsFromTheCountersItsStartNoted) {
    program.mode = RunMode::SessionStart;
    RunningVolume before(run);
    EXPECT_FALSE(before.Now());  // no start noted
    Counters("4", 1000, 200);
    NoteLinkAtStart({program.commandLineLink, program.commandLineBytes, links, counters_});
    RunningVolume volume(run);
    Counters("4", 5000, 900);
    EXPECT_EQ(volume.Now(), (DataVolume{4000, 700}));
    // The note is read once: the end may take it away meanwhile.
    ASSERT_TRUE(QFile::remove(files.file(QStringLiteral("runtime/link-start"))));
    Counters("4", 6000, 1000);
    EXPECT_EQ(volume.Now(), (DataVolume{5000, 800}));
    // The link made again: from 0.
    Counters("5", 30, 40);
    EXPECT_EQ(volume.Now(), (DataVolume{30, 40}));
    QDir(root_.file(QStringLiteral("ppp0"))).removeRecursively();
    EXPECT_FALSE(volume.Now());
}

TEST_F(RunningVolumeTest, TheTimerModeReadsItsLinkAgainOnEachAsk) {
    program.mode = RunMode::Timer;
    RunningVolume volume(run);
    Counters("4", 1000, 200);
    EXPECT_FALSE(volume.Now());  // no session yet
    run.linkWatch().WatchForConnection();
    EXPECT_EQ(volume.Now(), (DataVolume{0, 0}));
    Counters("4", 1500, 260);
    EXPECT_EQ(volume.Now(), (DataVolume{500, 60}));
    Counters("4", 100, 300);  // received reset in place
    EXPECT_EQ(volume.Now(), (DataVolume{600, 100}));
    EXPECT_EQ(run.linkWatch().Volume(), (DataVolume{600, 100}));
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
