// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The timer mode's watch on the link: asleep while the system announces
// every change, looking once a second where it cannot.
#include <gtest/gtest.h>

#include <QTimer>

#include "core/platform/Ras.h"
#include "core/session/TimerMode.h"
#include "core/startup/ProgramRun.h"
#include "support/TestServices.h"

namespace wendmark {
namespace {

// A link that stays down, and that announces changes only when asked to.
class QuietLinks final : public DialUpLinks {
  public:
    explicit QuietLinks(bool announces) : announces_(announces) {}
    quint32 ActiveConnection() override {
        ++asked;
        return 0;
    }
    void HangUp(quint32) override {}
    bool WatchChanges(QObject*, std::function<void()> changed) override {
        announce = std::move(changed);
        return announces_;
    }
    int asked = 0;
    std::function<void()> announce;

  private:
    bool announces_;
};

struct WatchCase {
    bool announces;
    bool polls;
};

class LinkWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(LinkWatchTest, LooksAgainOnlyWhenNoAnnouncementCanWakeIt) {
    QuietLinks links(GetParam().announces);
    testing::TestServices stand;
    ProgramServices services = stand.services();
    Program program({services.clock, services.formats, services.boxes, services.windowLookup,
                     services.sounds, links, services.linkCounters});
    ProgramRun run(program);
    LinkWatch& watch = run.linkWatch();
    watch.WatchForConnection();
    EXPECT_EQ(links.asked, 1);
    const QTimer* poll = watch.findChild<QTimer*>();
    ASSERT_NE(poll, nullptr);
    EXPECT_EQ(poll->isActive(), GetParam().polls);
    // Each announcement has the link looked at once more.
    links.announce();
    links.announce();
    EXPECT_EQ(links.asked, 3);
}

INSTANTIATE_TEST_SUITE_P(Announcements, LinkWatchTest,
                         ::testing::Values(WatchCase{true, false}, WatchCase{false, true}));

}  // namespace
}  // namespace wendmark
