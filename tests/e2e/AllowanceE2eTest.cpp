// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/Messages.h"
#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

// The monthly allowance's alarm, the way a user meets it: the link hook's
// counts go into the log at a session's end, and the next session of the
// same billing period, in a process of its own, finds them there.
class AllowanceE2e : public SessionProcessTest {
  protected:
    void SetUp() override {
        Configure([](SettingsRecord& settings) {
            settings.AllowanceMegabytes = 100;
            settings.BillingDay = 15;
            settings.AllowanceAlarmPercent = 50;
            settings.MessageSeconds = 50;
        });
    }
};

TEST_F(AllowanceE2e, TheNextSessionOfThePeriodRingsOnceTheLogReachesTheShare) {
    // 60 MB, from pppd's ip-down through the hook's command line.
    const QStringList end = {QStringLiteral("/e"), QStringLiteral("--bytes=62914560,0")};
    QProcess& first = Start({QStringLiteral("/s")}, kTuesdayStart);
    ASSERT_TRUE(WaitForWindow(TimerTitle()));
    int status = -1;
    ASSERT_TRUE(RunToEnd(end, kTuesdayEnd, &status));
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(WaitForExit(first));
    ASSERT_EQ(CountLinesBeginningWith(Message(kMsgDataLabel)), 1)
        << LogLines().join(QLatin1Char('|')).toStdString();

    // A day later, the same period: the time's-up message at once, and
    // dismissing it leaves nothing else to show.
    QProcess& second = Start({QStringLiteral("/s")}, QStringLiteral("@2026-12-16 09:00:00"));
    ASSERT_TRUE(WaitForWindow(Message(1)));
    EXPECT_EQ(Ctl({QStringLiteral("keys"), Message(1), QStringLiteral("Enter")}), 0);
    ASSERT_TRUE(WaitForExit(second));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(RunToEnd(end, QStringLiteral("@2026-12-16 10:00:00"), &status));
    EXPECT_EQ(CountLinesBeginningWith(Message(kMsgDataLabel)), 2);
}

}  // namespace
}  // namespace wendmark::e2e
