// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The event sounds played through a real sound server of the test's own: a
// PulseAudio daemon with a null sink, whose monitor is recorded and
// measured.
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "e2e/QuietSupport.h"
#include "support/TempFolder.h"

namespace wendmark::e2e {
namespace {

const QString kSink = QStringLiteral("wendmark_test");
const QString kBell = QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga");

// Well above the null sink's silence, well below a played tone.
constexpr double kHeardRms = 0.01;
// The stream's start and drain, and the recorder's own latency.
constexpr double kLengthToleranceSeconds = 0.35;

bool HaveTools() {
    for (const char* tool : {"pulseaudio", "parec", "pactl", "sox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

// What sox measures of a recording once the silence before and after the
// sound is cut away.
struct Measured {
    double seconds = 0;
    double rms = 0;
    // Whether the recorder had caught up with the sink when stopped.
    bool caughtUp = false;
};

std::optional<double> StatValue(const QString& stat, const QString& label) {
    const QRegularExpression line(QRegularExpression::escape(label) +
                                  QStringLiteral(":\\s*([-0-9.e]+)"));
    const QRegularExpressionMatch match = line.match(stat);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toDouble();
}

Measured Measure(const QString& recording) {
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {recording, QStringLiteral("-n"), QStringLiteral("silence"), QStringLiteral("1"),
               QStringLiteral("0.01"), QStringLiteral("0.5%"), QStringLiteral("reverse"),
               QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0.01"),
               QStringLiteral("0.5%"), QStringLiteral("reverse"), QStringLiteral("stat")});
    sox.waitForFinished(10000);
    const QString stat = QString::fromLocal8Bit(sox.readAllStandardError());
    return {StatValue(stat, QStringLiteral("Length (seconds)")).value_or(0),
            StatValue(stat, QStringLiteral("RMS     amplitude")).value_or(0)};
}

double FileSeconds(const QString& path) {
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("--i"), QStringLiteral("-D"), path});
    sox.waitForFinished(10000);
    return sox.readAllStandardOutput().trimmed().toDouble();
}

// The text of a file for a failure's message: its last `limit` characters.
QString Tail(const QString& path, qsizetype limit = 20000) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(%1 unreadable)").arg(path);
    }
    return QString::fromLocal8Bit(file.readAll().right(limit));
}

// Whether the process has ended, waiting up to `waitMs` for it. Without an
// event loop, which this test does not run, QProcess learns of its child's
// end only in a wait: state() alone still says Running long after.
bool HasEnded(QProcess& process, int waitMs = 0) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(waitMs);
}

QString EndOf(QProcess& process) {
    if (!HasEnded(process)) {
        return QStringLiteral("running");
    }
    return process.exitStatus() == QProcess::NormalExit
               ? QStringLiteral("ended with status %1").arg(process.exitCode())
               : QStringLiteral("crashed or was killed");
}

// A PulseAudio daemon in a runtime folder of its own, with one null sink.
// What it says goes to a file of its own: a pipe that nobody reads while
// the test waits would stop the server once full. Its clients get a home
// of their own too, so that the user's client settings and cookie, which
// every test beside would share, play no part; and none of them sees the
// desktop, where the server would start a message bus through the display
// and the clients look for a server and cookie on it.
class SoundServer {
  public:
    SoundServer() {
        QDir(folder_.path()).mkdir(QStringLiteral("client"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                           folder_.file(QStringLiteral("pulse")));
        environment.remove(QStringLiteral("PULSE_SERVER"));
        daemon_.setProcessEnvironment(WithoutDesktop(environment));
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.setStandardInputFile(QProcess::nullDevice());
        daemon_.setStandardOutputFile(LogFile());
        daemon_.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-target=stderr"),
             QStringLiteral("--log-level=debug"), QStringLiteral("--log-time=1"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                 Socket(),
             QStringLiteral("--load=module-null-sink sink_name=") + kSink});
        // Ready once it answers with the sink in place.
        ready_ = daemon_.waitForStarted(kPatienceMs) &&
                 WaitUntil([this] { return Lists(QStringLiteral("sinks"), kSink, {}); },
                           [this] { return HasEnded(daemon_, 100); });
    }
    ~SoundServer() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    bool ready() const { return ready_; }
    // For a client of this server alone.
    QProcessEnvironment ClientEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), Address());
        environment.insert(QStringLiteral("HOME"), folder_.file(QStringLiteral("client")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           folder_.file(QStringLiteral("client")));
        environment.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
        environment.remove(QStringLiteral("PULSE_COOKIE"));
        return WithoutDesktop(environment);
    }
    QString Address() const { return QStringLiteral("unix:") + Socket(); }
    // Whether `pactl list short <kind>` has a line of `name` that says
    // `state` (RUNNING, IDLE, SUSPENDED; any if empty).
    bool Lists(const QString& kind, const QString& name, const QString& state) const {
        QString listed;
        if (!Pactl({QStringLiteral("list"), QStringLiteral("short"), kind}, &listed)) {
            return false;
        }
        for (const QString& line : listed.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() > 1 && fields[1] == name &&
                (state.isEmpty() || fields.constLast() == state)) {
                return true;
            }
        }
        return false;
    }
    // What a failure needs: the server's devices and streams with their
    // states, and its log.
    std::string Diagnostics() {
        QString text = QStringLiteral("pulseaudio %1\n").arg(EndOf(daemon_));
        for (const char* list : {"sinks", "sources", "source-outputs", "sink-inputs", "clients"}) {
            QString listed;
            const bool answered = Pactl(
                {QStringLiteral("list"), QStringLiteral("short"), QLatin1String(list)}, &listed);
            text += QStringLiteral("pactl list short %1%2:\n%3")
                        .arg(QLatin1String(list), answered ? QString() : QStringLiteral(" failed"),
                             listed);
        }
        return (text + QStringLiteral("pulseaudio's log:\n") + Tail(LogFile())).toStdString();
    }

    // Polls `done` until it holds; false once `gone` says that it never
    // will or the patience runs out.
    template <typename Done, typename Gone>
    static bool WaitUntil(Done done, Gone gone) {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!done()) {
            if (gone() || deadline.hasExpired()) {
                return false;
            }
        }
        return true;
    }

  private:
    static QProcessEnvironment WithoutDesktop(QProcessEnvironment environment) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
            environment.remove(QLatin1String(name));
        }
        return environment;
    }
    QString Socket() const { return socketFolder_.filePath(QStringLiteral("native")); }
    QString LogFile() const { return folder_.file(QStringLiteral("pulseaudio.log")); }
    bool Pactl(const QStringList& arguments, QString* output = nullptr) const {
        QProcess pactl;
        pactl.setProcessEnvironment(ClientEnvironment());
        pactl.setProcessChannelMode(QProcess::MergedChannels);
        pactl.start(QStringLiteral("pactl"), arguments);
        const bool finished = pactl.waitForFinished(5000);
        if (output != nullptr) {
            *output = QString::fromLocal8Bit(pactl.readAll());
        }
        return finished && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    }

    TempFolder folder_;
    // Clients split a server's address at blanks and a socket's path must
    // be short, so the socket lives in /tmp whatever the temporary folder.
    QTemporaryDir socketFolder_{QStringLiteral("/tmp/wendmark-pulse-XXXXXX")};
    QProcess daemon_;
    bool ready_ = false;
};

// The sink's monitor, recorded into a wave file while the object lives.
class Recording {
  public:
    Recording(const SoundServer& server, QString file) : file_(std::move(file)) {
        parec_.setProcessEnvironment(server.ClientEnvironment());
        parec_.setStandardInputFile(QProcess::nullDevice());
        parec_.setStandardOutputFile(QProcess::nullDevice());
        parec_.setStandardErrorFile(ErrorFile());
        parec_.start(QStringLiteral("parec"),
                     // A short latency, or the recorder holds back its last
                     // second when it is stopped.
                     {QStringLiteral("--verbose"), QStringLiteral("--latency-msec=20"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                      QStringLiteral("--channels=%1").arg(kChannels), QStringLiteral("-d"),
                      kMonitor, QStringLiteral("--file-format=wav"), file_});
        // The stream must be running before the sound starts: the null
        // sink's monitor delivers its silence from then on, which the
        // idle sink may hold back for up to its two-second block.
        if (!parec_.waitForStarted(kPatienceMs)) {
            trouble_ = QStringLiteral("the recorder did not start");
        } else if (!SoundServer::WaitUntil(
                       [&server] {
                           return server.Lists(QStringLiteral("sources"), kMonitor,
                                               QStringLiteral("RUNNING"));
                       },
                       [this] { return HasEnded(parec_, 50); })) {
            trouble_ = QStringLiteral("the recorder's stream never ran on the monitor");
        } else if (!WaitForRecorded(1)) {
            trouble_ = QStringLiteral("the monitor delivered no sound to the recorder");
        }
    }
    // Why the recording did not run before the sound started; empty if it
    // did.
    const QString& trouble() const { return trouble_; }
    // What a failure needs: the recorder's state, what it said, how much
    // it wrote.
    std::string Diagnostics() {
        return QStringLiteral("%1; parec %2, %3 bytes of sound recorded; parec's messages:\n%4\n")
            .arg(trouble_, EndOf(parec_))
            .arg(Recorded())
            .arg(Tail(ErrorFile(), 4000))
            .toStdString();
    }
    // Stops the recorder once it holds the sink's output of a while after
    // this moment, so that a sound's tail still on its way is heard; it
    // closes its file properly on SIGINT.
    Measured Stop() {
        const bool caughtUp = WaitForRecorded(Recorded() + kTailBytes);
        // Never a signal to process 0, which is every process of the
        // group: the test, ctest and the tests beside.
        if (!HasEnded(parec_)) {
            ::kill(static_cast<pid_t>(parec_.processId()), SIGINT);
            parec_.waitForFinished(kPatienceMs);
        }
        Measured measured = Measure(file_);
        measured.caughtUp = caughtUp;
        return measured;
    }
    ~Recording() {
        if (!HasEnded(parec_)) {
            parec_.kill();
            parec_.waitForFinished(kPatienceMs);
        }
    }

  private:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // A third of a second of the sink's output (16-bit samples).
    static constexpr qint64 kTailBytes = kRate * kChannels * 2 / 3;
    inline static const QString kMonitor = kSink + QStringLiteral(".monitor");

    QString ErrorFile() const { return file_ + QStringLiteral(".parec"); }
    // The bytes of sound in the file so far, behind its header.
    qint64 Recorded() const {
        QFile file(file_);
        if (!file.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const qsizetype data = file.read(512).indexOf("data");
        return data < 0 ? 0 : std::max<qint64>(0, file.size() - data - 8);
    }
    bool WaitForRecorded(qint64 bytes) {
        return SoundServer::WaitUntil([this, bytes] { return Recorded() >= bytes; },
                                      [this] { return HasEnded(parec_, 10); });
    }

    QString file_;
    QProcess parec_;
    QString trouble_;
};

class SoundHeardE2e : public QuietRun {
  protected:
    void SetUp() override {
        if (!HaveTools()) {
            GTEST_SKIP()
                << "needs pulseaudio, pactl, parec and sox (scripts/setup.sh installs them)";
        }
        server_ = std::make_unique<SoundServer>();
        if (!server_->ready()) {
            GTEST_SKIP() << "the sound server did not start: " << server_->Diagnostics();
        }
    }

    QProcessEnvironment WithServer(const QString& address, const QString& fakeTime = {}) {
        QProcessEnvironment environment = NoDisplayEnvironment(fakeTime);
        environment.insert(QStringLiteral("PULSE_SERVER"), address);
        return environment;
    }
    // Runs wendmark while the sink is recorded; what was heard.
    Measured Heard(const QStringList& arguments, const QString& fakeTime, Finished* finished) {
        Recording recording(*server_, HomeFile(QStringLiteral("heard-%1.wav").arg(++recordings_)));
        EXPECT_EQ(recording.trouble(), QString())
            << recording.Diagnostics() << server_->Diagnostics();
        *finished = RunIn(WithServer(server_->Address(), fakeTime), arguments);
        const Measured heard = recording.Stop();
        EXPECT_TRUE(heard.caughtUp) << recording.Diagnostics() << server_->Diagnostics();
        return heard;
    }
    void ExpectHeardFor(const Measured& heard, double seconds) const {
        EXPECT_GT(heard.rms, kHeardRms);
        EXPECT_NEAR(heard.seconds, seconds, kLengthToleranceSeconds);
    }

    std::unique_ptr<SoundServer> server_;
    int recordings_ = 0;
};

TEST_F(SoundHeardE2e, ConnectAndDisconnectSoundsAreHeardToTheirEnd) {
    Configure();
    Finished start;
    const Measured connect = Heard(kStart, kTuesdayStart, &start);
    EXPECT_EQ(start.status, 0);
    EXPECT_EQ(start.errors, QString());
    ExpectHeardFor(connect, FileSeconds(HomeFile(QStringLiteral("connectf.wav"))));

    Finished end;
    const Measured disconnect = Heard(kEnd, kTuesdayEnd, &end);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.errors, QString());
    ExpectHeardFor(disconnect, FileSeconds(HomeFile(QStringLiteral("disconnf.wav"))));
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), 1);
}

TEST_F(SoundHeardE2e, EmptySettingPlaysTheThemeBell) {
    if (!QFile::exists(kBell)) {
        GTEST_SKIP() << "needs the freedesktop sound theme (sound-theme-freedesktop)";
    }
    Configure([](SettingsRecord& settings) { settings.ConnectSound.clear(); });
    Finished start;
    const Measured bell = Heard(kStart, kTuesdayStart, &start);
    EXPECT_EQ(start.status, 0);
    ExpectHeardFor(bell, FileSeconds(kBell));
}

// Each run is measured a few times, the shortest taken: what a loaded
// machine adds to one run, a wait of the program's would add to each.
TEST_F(SoundHeardE2e, WithoutAServerEachRunEndsWithinASecondOfOneWithoutSound) {
    Configure();
    const QString nowhere = QStringLiteral("unix:") + HomeFile(QStringLiteral("no-server"));
    constexpr int kRounds = 3;
    qint64 silentMs = std::numeric_limits<qint64>::max();
    qint64 startMs = silentMs;
    qint64 endMs = silentMs;
    for (int round = 0; round < kRounds; ++round) {
        // An end with no session open plays nothing: the measure of a run
        // without sound.
        const Finished silent = RunIn(WithServer(nowhere), kEnd);
        ASSERT_EQ(silent.status, 1);
        silentMs = std::min(silentMs, silent.elapsedMs);
        for (const auto& [arguments, shortest] :
             {std::pair{kStart, &startMs}, std::pair{kEnd, &endMs}}) {
            const Finished run = RunIn(WithServer(nowhere), arguments);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.errors, QString()) << "the sound library keeps quiet";
            *shortest = std::min(*shortest, run.elapsedMs);
        }
    }
    EXPECT_LT(startMs, silentMs + 1000);
    EXPECT_LT(endMs, silentMs + 1000);
    EXPECT_EQ(CountLinesBeginningWith(Message(134)), kRounds);
}

}  // namespace
}  // namespace wendmark::e2e
