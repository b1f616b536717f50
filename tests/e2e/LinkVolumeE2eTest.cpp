// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The bytes of sessions on a real link: a veth pair whose far end lives in a
// network namespace of the test's own, so that what is sent to it crosses
// the link and its counters.
#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

// Ethernet, IPv4 and UDP headers of one datagram on the wire.
constexpr quint64 kFrameOverhead = 14 + 20 + 8;
// What the link carries beside the test's datagrams: the ICMP answers to
// datagrams nobody listens for (at most 576 bytes each and a frame), and a
// few packets of the system's own.
constexpr quint64 kAnswerBytes = 576 + 14;
constexpr quint64 kSlack = 16384;

struct Traffic {
    int count = 0;
    int size = 0;
    quint64 Least() const { return quint64(count) * (quint64(size) + kFrameOverhead); }
};

struct Recorded {
    quint64 received = 0;
    quint64 sent = 0;
};

bool RunCommand(const QStringList& command) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class LinkVolumeE2e : public QuietRun {
  protected:
    void SetUp() override {
        // A network namespace's name is a mount under /run/netns, which a
        // root that cannot keep its mounts private would keep after the test.
        if (::geteuid() != 0 || !CanMakePrivateMounts() || !ClaimNames()) {
            GTEST_SKIP() << "no network namespace can be made here (needs root, private mounts "
                            "and iproute2)";
        }
        made_ = true;
        ASSERT_TRUE(MakeLink());
        qputenv("WENDMARK_RAS_INTERFACES", (QStringLiteral("ppp* ") + link_).toUtf8());
        Configure();
    }
    // Tests run side by side: each takes names and addresses of its own,
    // from a tag that its namespace claims. Process ids differ in more than
    // 16 bits where pid_max is large, so a tag can be in use already.
    bool ClaimNames() {
        for (int attempt = 0; attempt < 16; ++attempt) {
            TakeNames((::getpid() + attempt) % 65536);
            if (RunCommand({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"),
                            namespace_})) {
                return true;
            }
        }
        return false;
    }
    void TakeNames(int tag) {
        subnet_ = QStringLiteral("10.%1.%2.").arg(tag / 256).arg(tag % 256);
        hardware_ = QStringLiteral("02:00:%1:%2:00:")
                        .arg(tag / 256, 2, 16, QLatin1Char('0'))
                        .arg(tag % 256, 2, 16, QLatin1Char('0'));
        namespace_ = QStringLiteral("wendmark-volume-%1").arg(tag);
        link_ = QStringLiteral("wmkv%1").arg(tag);
        peer_ = QStringLiteral("wmkp%1").arg(tag);
    }
    void TearDown() override {
        qunsetenv("WENDMARK_RAS_INTERFACES");
        if (made_) {
            // The pair goes with its far end's namespace.
            (void)RunCommand(
                {QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), namespace_});
            (void)RunCommand(
                {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("del"), link_});
        }
    }

    // The pair, addressed, up, with each end knowing the other's hardware
    // address, so that no datagram waits for (or is lost to) a lookup.
    bool MakeLink() const {
        const QString inside = QStringLiteral("ip netns exec ") + namespace_ + QLatin1Char(' ');
        const QStringList steps = {
            QStringLiteral("ip link add %1 address %2 type veth peer name %3 address %4 netns %5")
                .arg(link_, Hardware(1), peer_, Hardware(2), namespace_),
            QStringLiteral("sysctl -q -w net.ipv6.conf.%1.disable_ipv6=1").arg(link_),
            QStringLiteral("ip addr add %1/30 dev %2").arg(Address(1), link_),
            QStringLiteral("ip neigh replace %1 lladdr %2 nud permanent dev %3")
                .arg(Address(2), Hardware(2), link_),
            inside + QStringLiteral("sysctl -q -w net.ipv6.conf.%1.disable_ipv6=1").arg(peer_),
            inside + QStringLiteral("ip addr add %1/30 dev %2").arg(Address(2), peer_),
            inside + QStringLiteral("ip neigh replace %1 lladdr %2 nud permanent dev %3")
                         .arg(Address(1), Hardware(1), peer_),
            inside + QStringLiteral("ip link set %1 up").arg(peer_),
            QStringLiteral("ip link set %1 up").arg(link_),
        };
        for (const QString& step : steps) {
            if (!RunCommand(step.split(QLatin1Char(' ')))) {
                ADD_FAILURE() << step.toStdString();
                return false;
            }
        }
        return true;
    }
    bool SetLink(const char* state) const {
        return RunCommand({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                           link_, QLatin1String(state)});
    }

    // Datagrams to the discard port of the other end, from this side or from
    // inside the namespace.
    static QStringList Sender(const Traffic& traffic, const QString& to) {
        return {QStringLiteral("bash"), QStringLiteral("-c"),
                QStringLiteral("for i in $(seq %1); do printf '%%2s' '' >/dev/udp/%3/9; done")
                    .arg(traffic.count)
                    .arg(traffic.size)
                    .arg(to)};
    }
    bool SendOut(const Traffic& traffic) const { return RunCommand(Sender(traffic, Address(2))); }
    bool SendIn(const Traffic& traffic) const {
        return RunCommand(QStringList{QStringLiteral("ip"), QStringLiteral("netns"),
                                      QStringLiteral("exec"), namespace_} +
                          Sender(traffic, Address(1)));
    }

    std::optional<Recorded> DataLine() const {
        static const QRegularExpression form(
            QStringLiteral("^Data = (\\d+) bytes received, (\\d+) sent \\(\\d+\\.\\d MB, "
                           "\\d+\\.\\d MB\\)$"));
        std::optional<Recorded> found;
        for (const QString& line : LogLines()) {
            const QRegularExpressionMatch match = form.match(line);
            if (match.hasMatch()) {
                EXPECT_FALSE(found) << "two data lines";
                found = Recorded{match.captured(1).toULongLong(), match.captured(2).toULongLong()};
            }
        }
        return found;
    }
    // Sent out and in once: both counters must hold their own direction's
    // datagrams and no more than the other direction's answers on top.
    void ExpectTraffic(const Recorded& recorded) const {
        EXPECT_GE(recorded.sent, kOut.Least());
        EXPECT_LE(recorded.sent, kOut.Least() + quint64(kIn.count) * kAnswerBytes + kSlack);
        EXPECT_GE(recorded.received, kIn.Least());
        EXPECT_LE(recorded.received, kIn.Least() + quint64(kOut.count) * kAnswerBytes + kSlack);
    }
    void ExpectPairRecorded(const QStringList& linkArgument) {
        const Finished start =
            RunWithoutDisplay(QStringList{QStringLiteral("/s")} + linkArgument, kTuesdayStart);
        ASSERT_EQ(start.status, 0) << start.errors.toStdString();
        ASSERT_TRUE(SendOut(kOut));
        ASSERT_TRUE(SendIn(kIn));
        const Finished end =
            RunWithoutDisplay(QStringList{QStringLiteral("/e")} + linkArgument, kTuesdayEnd);
        ASSERT_EQ(end.status, 0) << end.errors.toStdString();
        const std::optional<Recorded> recorded = DataLine();
        ASSERT_TRUE(recorded) << LogLines().join(QLatin1Char('|')).toStdString();
        ExpectTraffic(*recorded);
        // The line stands before the total, which still ends the block.
        const QStringList lines = LogLines();
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(Message(134)));
        EXPECT_TRUE(lines[lines.size() - 3].startsWith(QStringLiteral("Data = ")));
    }

    // Different sizes and counts each way, so that a swapped pair shows.
    const Traffic kOut{200, 1000};
    const Traffic kIn{300, 1400};
    QString Address(int end) const { return subnet_ + QString::number(end); }
    QString Hardware(int end) const { return hardware_ + QStringLiteral("0%1").arg(end); }

    QString subnet_;
    QString hardware_;
    QString namespace_;
    QString link_;
    QString peer_;
    bool made_ = false;
};

TEST_F(LinkVolumeE2e, ScriptPairRecordsTheBytesOfTheNamedLink) {
    ExpectPairRecorded({QStringLiteral("--link=") + link_});
}

TEST_F(LinkVolumeE2e, ScriptPairWithoutANameTakesTheOneMatchingLinkUp) {
    ExpectPairRecorded({});
}

TEST_F(LinkVolumeE2e, LinkMadeAgainUnderItsNameCountsFromItsNewStart) {
    const QStringList link = {QStringLiteral("--link=") + link_};
    // The first link has sent less before the start than the second sends
    // in all: a difference across the two links' counters would lose it.
    ASSERT_TRUE(SendOut({100, 1400}));
    ASSERT_EQ(RunWithoutDisplay(QStringList{QStringLiteral("/s")} + link, kTuesdayStart).status, 0);
    // What the first link moves after the start is lost with it, never
    // made up.
    ASSERT_TRUE(SendOut({900, 1400}));
    ASSERT_TRUE(
        RunCommand({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("del"), link_}));
    ASSERT_TRUE(MakeLink());
    ASSERT_TRUE(SendOut(kOut));
    ASSERT_TRUE(SendIn(kIn));
    ASSERT_EQ(RunWithoutDisplay(QStringList{QStringLiteral("/e")} + link, kTuesdayEnd).status, 0);
    const std::optional<Recorded> recorded = DataLine();
    ASSERT_TRUE(recorded);
    ExpectTraffic(*recorded);
}

TEST_F(LinkVolumeE2e, TimerModeCountsTheSessionOnItsLink) {
    Configure([this](SettingsRecord& settings) {
        settings.DialerType = Message(kMsgDialUpNetworking);
        settings.ShowWatch = 1;
    });
    ASSERT_TRUE(SetLink("down"));
    QProcess& watch = StartWithoutDisplay({QStringLiteral("/w")});
    QDeadlineTimer deadline(kPatienceMs);
    while (TimerPid() != watch.processId() && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    ASSERT_EQ(TimerPid(), watch.processId());
    ASSERT_TRUE(SetLink("up"));
    ASSERT_TRUE(WaitForLogLine(Message(13)));
    ASSERT_TRUE(SendOut(kOut));
    ASSERT_TRUE(SendIn(kIn));
    ASSERT_TRUE(SetLink("down"));
    ASSERT_TRUE(WaitForLogLine(Message(134)));
    const std::optional<Recorded> recorded = DataLine();
    ASSERT_TRUE(recorded) << LogLines().join(QLatin1Char('|')).toStdString();
    ExpectTraffic(*recorded);
    // The successor watches on; it closes this process, and the test it.
    ASSERT_TRUE(watch.waitForFinished(kPatienceMs));
    QDeadlineTimer gone(kPatienceMs);
    qint64 successor = 0;
    while ((successor = TimerPid()) == 0 && !gone.hasExpired()) {
        QThread::msleep(100);
    }
    ASSERT_NE(successor, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(successor), SIGTERM), 0);
    while (TimerPid() != 0 && !gone.hasExpired()) {
        QThread::msleep(100);
    }
}

// pppd's ip-down gives the link's counts, which win; no namespace needed.
class PppBytesE2e : public QuietRun {};

TEST_F(PppBytesE2e, CountsFromTheCommandLineGoIntoTheEndBlock) {
    Configure();
    const QStringList link = {QStringLiteral("--link=ppp7")};
    ASSERT_EQ(RunWithoutDisplay(QStringList{QStringLiteral("/s")} + link, kTuesdayStart).status, 0);
    const Finished end =
        RunWithoutDisplay(QStringList{QStringLiteral("/e")} + link +
                              QStringList{QStringLiteral("--bytes=12957003,1133210")},
                          kTuesdayEnd);
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();
    const QStringList block = LogLines().mid(6);
    ASSERT_EQ(block.size(), 6) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(block[3],
              QStringLiteral("Data = 12957003 bytes received, 1133210 sent (12.4 MB, 1.1 MB)"));
    EXPECT_EQ(block[4], Message(134) + QStringLiteral(" 4.65 Dollars"));
}

TEST_F(PppBytesE2e, NoCountersNoDataLine) {
    Configure();
    for (const QStringList& end :
         {QStringList{QStringLiteral("/e"), QStringLiteral("--link=ppp7")},
          QStringList{QStringLiteral("/e"), QStringLiteral("--link=../../etc"),
                      QStringLiteral("--bytes=-1,2")},
          QStringList{QStringLiteral("/e"), QStringLiteral("--bytes=1,2,3")}}) {
        RemoveHomeFile(QStringLiteral("wendmark.log"));
        ASSERT_EQ(
            RunWithoutDisplay({QStringLiteral("/s"), QStringLiteral("--link=ppp7")}, kTuesdayStart)
                .status,
            0);
        const Finished run = RunWithoutDisplay(end, kTuesdayEnd);
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        const QStringList block = LogLines().mid(6);
        ASSERT_EQ(block.size(), 5) << end.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(block[3], Message(134) + QStringLiteral(" 4.65 Dollars"));
    }
}

}  // namespace
}  // namespace wendmark::e2e
