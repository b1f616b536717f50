// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The program on a Wayland desktop: weston's headless backend, a compositor
// of the test's own, with XWayland beside it and without.

#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <optional>

#include "core/common/Messages.h"
#include "core/platform/Profile.h"
#include "e2e/SessionSupport.h"

namespace wendmark::e2e {
namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The watch at its compact height, in pixels.
constexpr int kWatchWidth = 217;
constexpr int kWatchHeight = 78;
// How often a wait for a window looks whether the program has ended.
constexpr int kListingPollMs = 500;
const QString kSocket = QStringLiteral("wendmark-test");
const QString kX11SocketFolder = QStringLiteral("/tmp/.X11-unix");

class HeadlessWeston {
  public:
    ~HeadlessWeston() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    // Empty when the compositor runs; otherwise what failed.
    QString Start(bool xwayland) {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty()) {
            return QStringLiteral("weston is not installed (scripts/setup.sh installs it)");
        }
        if (xwayland) {
            if (QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty()) {
                return QStringLiteral("Xwayland is not installed (scripts/setup.sh installs it)");
            }
            // XWayland listens there; a machine that never ran an X server
            // may lack the folder.
            const QByteArray folder = kX11SocketFolder.toLocal8Bit();
            if (!QFileInfo(kX11SocketFolder).isDir() && (::mkdir(folder.constData(), 01777) != 0 ||
                                                         ::chmod(folder.constData(), 01777) != 0)) {
                return kX11SocketFolder + QStringLiteral(" is missing and cannot be made");
            }
        }
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The window manager's trace and every client's protocol messages go
        // to the log, for a failure to show.
        QStringList arguments = {QStringLiteral("--backend=headless-backend.so"),
                                 QStringLiteral("--socket=") + kSocket,
                                 QStringLiteral("--width=%1").arg(kScreenWidth),
                                 QStringLiteral("--height=%1").arg(kScreenHeight),
                                 QStringLiteral("--idle-time=0"),
                                 QStringLiteral("--log=") + LogPath(),
                                 QStringLiteral("--logger-scopes=log,proto,xwm-wm-x11")};
        if (xwayland) {
            arguments.append(QStringLiteral("--xwayland"));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(runtime_.file(QStringLiteral("weston.err")));
        process_.start(weston, arguments);
        if (!process_.waitForStarted(kPatienceMs)) {
            return QStringLiteral("weston did not start: ") + process_.errorString();
        }
        return WaitUntilListening(xwayland);
    }

    QString RuntimeDir() const { return runtime_.path(); }
    QString X11Display() const { return x11Display_; }
    QString Log() const { return QString::fromUtf8(runtime_.Read(QStringLiteral("weston.log"))); }

    // Whether weston still runs, its error output and its log, for a
    // failure's message.
    QString Trace() {
        QString trace = QStringLiteral("weston runs\n");
        if (process_.state() == QProcess::NotRunning || process_.waitForFinished(0)) {
            trace = process_.exitStatus() == QProcess::CrashExit
                        ? QStringLiteral("weston was ended by signal %1\n").arg(process_.exitCode())
                        : QStringLiteral("weston ended with status %1\n").arg(process_.exitCode());
        }
        return trace + QStringLiteral("weston's error output:\n") +
               QString::fromUtf8(runtime_.Read(QStringLiteral("weston.err"))) +
               QStringLiteral("weston's log:\n") + Log();
    }

  private:
    QString LogPath() const { return runtime_.file(QStringLiteral("weston.log")); }

    QString WaitUntilListening(bool xwayland) {
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired()) {
            if (process_.waitForFinished(100)) {
                return QStringLiteral("weston ended at once; its log:\n") + Log();
            }
            const QRegularExpressionMatch display = listening.match(Log());
            if (QFileInfo::exists(runtime_.file(kSocket)) && (!xwayland || display.hasMatch())) {
                x11Display_ = display.captured(1);
                return {};
            }
        }
        return QStringLiteral("weston's headless backend did not come up; its log:\n") + Log();
    }

    TempFolder runtime_;
    QProcess process_;
    QString x11Display_;
};

class WaylandDesktop : public SessionProcessTest {
  protected:
    void UseCompositor(bool xwayland) {
        const QString problem = weston_.Start(xwayland);
        if (!problem.isEmpty()) {
            GTEST_SKIP() << "No headless Wayland compositor here: " << problem.toStdString();
        }
        UseX11Display(weston_.X11Display());
    }

    void UseX11Display(const QString& display) {
        KeepDeepAllocationStacks();
        KeepErrorOutputs();
        // As a Wayland session sets it, so Qt on its own would take Wayland.
        // A session names its message bus too; this one names a bus in its
        // runtime folder where none runs, so the processes meet no bus, as
        // in the other whole-process tests. Without a name and with a
        // DISPLAY, libdbus starts a bus itself: Qt's accessibility asks for
        // the bus at the first label, libdbus forks the program to run
        // dbus-launch, and the child can spin for good on a lock of the
        // sanitizers' allocator that another thread held at the fork,
        // leaving the program waiting for it before its first window.
        SetDisplayEnvironment(
            {{QStringLiteral("QT_QPA_PLATFORM"), QString()},
             {QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland")},
             {QStringLiteral("XDG_RUNTIME_DIR"), weston_.RuntimeDir()},
             {QStringLiteral("WAYLAND_DISPLAY"), kSocket},
             {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
              QStringLiteral("unix:path=") + weston_.RuntimeDir() + QStringLiteral("/bus")},
             {QStringLiteral("DISPLAY"), display}});
    }

    // Whether the program lists a shown window of this title in time; when
    // not, how the program ended if it did, and what the compositor and the
    // program told. A program that has ended lists nothing more.
    ::testing::AssertionResult Listed(const QString& title, QProcess& program) {
        const QDeadlineTimer deadline(kPatienceMs);
        bool ended = false;
        while (!WaitForWindow(title, kListingPollMs)) {
            ended = WaitForExit(program, 0);
            if (ended || deadline.hasExpired()) {
                return ::testing::AssertionFailure()
                       << "no window \"" << title.toStdString() << "\" was listed; the program "
                       << (ended ? QStringLiteral("ended with status %1").arg(program.exitCode())
                                 : QStringLiteral("still runs"))
                              .toStdString()
                       << "\n"
                       << Evidence().toStdString();
            }
        }
        return ::testing::AssertionSuccess();
    }

    QString Evidence() {
        evidenceTold_ = true;
        return weston_.Trace() + ErrorOutputs();
    }

    // A failure that told nothing of the compositor and the program's
    // errors is told them at the end, while weston still runs.
    void TearDown() override {
        if (HasFailure() && !evidenceTold_) {
            ADD_FAILURE() << "what the compositor and the program told:\n"
                          << Evidence().toStdString();
        }
    }

    QString MainTitle() const { return Message(1) + QStringLiteral(" (WENDMARK.CFG)"); }
    QString WatchTitle() const { return Message(1) + QLatin1Char(' ') + Message(2); }

    void AddWindowSettings(const QByteArray& sections) const {
        WriteHomeFile(QStringLiteral("wendmark.ini"),
                      ReadHomeFile(QStringLiteral("wendmark.ini")) + sections);
    }
    QString Setting(const QString& section, const QString& key) const {
        return ReadProfileText(HomeFile(QStringLiteral("wendmark.ini")), section, key,
                               QStringLiteral("none"))
            .trimmed();
    }

    // Where the X server shows the window of this title, once it is at the
    // place expected; where it last was, or none without such a window.
    std::optional<QPoint> X11Place(const QString& title, QPoint expected) {
        std::optional<QPoint> place;
        QDeadlineTimer deadline(kPatienceMs);
        while (!deadline.hasExpired()) {
            const std::optional<X11Window> window = X11WindowNow(title);
            place = window.has_value() ? std::optional<QPoint>(window->place) : std::nullopt;
            if (place == expected) {
                return place;
            }
            QThread::msleep(100);
        }
        ADD_FAILURE() << "the window \"" << title.toStdString() << "\" never came to "
                      << expected.x() << "," << expected.y() << "\n"
                      << X11Truth(title).toStdString();
        return place;
    }

    // The place the window of this title asks the window manager for, once
    // the window manager has taken it into a frame; none when it never does.
    // The place it ends up at is the compositor's to give: weston 10 can miss
    // the first frame of an XWayland window when it comes before the window
    // manager has matched the window to its surface, and then shows the
    // window only once it draws again, which a window at rest never does.
    std::optional<QPoint> X11RequestedPlace(const QString& title) {
        QDeadlineTimer deadline(kPatienceMs);
        bool framed = X11Framed(title);
        while (!framed && !deadline.hasExpired()) {
            QThread::msleep(100);
            framed = X11Framed(title);
        }
        const QRegularExpressionMatch location =
            QRegularExpression(QStringLiteral("user specified location: (-?\\d+), (-?\\d+)"))
                .match(X11Tool(QStringLiteral("xprop"), {QStringLiteral("-name"), title,
                                                         QStringLiteral("WM_NORMAL_HINTS")}));
        if (!framed || !location.hasMatch()) {
            ADD_FAILURE() << "the window \"" << title.toStdString()
                          << "\" was never framed with a place of its own\n"
                          << X11Truth(title).toStdString();
            return std::nullopt;
        }
        return QPoint(location.captured(1).toInt(), location.captured(2).toInt());
    }

    // What the X server and the compositor tell of the window, for a
    // failure's message: read while the window is still there.
    QString X11Truth(const QString& title) {
        const std::optional<X11Window> window = X11WindowNow(title);
        QString truth =
            QStringLiteral("framed: %1\n").arg(QLatin1String(X11Framed(title) ? "yes" : "no"));
        if (window.has_value()) {
            truth += QStringLiteral("place: %1,%2 in its parent: %3,%4\n")
                         .arg(window->place.x())
                         .arg(window->place.y())
                         .arg(window->inParent.x())
                         .arg(window->inParent.y());
        }
        truth +=
            X11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        truth += X11Tool(QStringLiteral("xprop"),
                         {QStringLiteral("-name"), title, QStringLiteral("WM_NORMAL_HINTS"),
                          QStringLiteral("WM_STATE"), QStringLiteral("_NET_WM_STATE"),
                          QStringLiteral("_NET_WM_WINDOW_TYPE")});
        return truth + Evidence();
    }

    // Whether the window's parent is a frame of the window manager's
    // rather than the screen's root window.
    bool X11Framed(const QString& title) const {
        const QString text = X11Info({QStringLiteral("-tree"), QStringLiteral("-name"), title});
        const QRegularExpressionMatch root =
            QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)")).match(text);
        const QRegularExpressionMatch parent =
            QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(text);
        return root.hasMatch() && parent.hasMatch() && root.captured(1) != parent.captured(1);
    }

    // The window's place on the screen and within its parent, read at once.
    struct X11Window {
        QPoint place;
        QPoint inParent;
    };
    std::optional<X11Window> X11WindowNow(const QString& title) const {
        const QString text = X11Info({QStringLiteral("-name"), title});
        const auto read = [&text](const char* kind) -> std::optional<QPoint> {
            const QRegularExpressionMatch x =
                QRegularExpression(QLatin1String(kind) +
                                   QStringLiteral(" upper-left X:\\s+(-?\\d+)"))
                    .match(text);
            const QRegularExpressionMatch y =
                QRegularExpression(QLatin1String(kind) +
                                   QStringLiteral(" upper-left Y:\\s+(-?\\d+)"))
                    .match(text);
            if (!x.hasMatch() || !y.hasMatch()) {
                return std::nullopt;
            }
            return QPoint(x.captured(1).toInt(), y.captured(1).toInt());
        };
        const std::optional<QPoint> place = read("Absolute");
        const std::optional<QPoint> inParent = read("Relative");
        if (!place.has_value() || !inParent.has_value()) {
            return std::nullopt;
        }
        return X11Window{*place, *inParent};
    }

    QString X11Info(const QStringList& arguments) const {
        return X11Tool(QStringLiteral("xwininfo"), arguments);
    }

    QString X11Tool(const QString& tool, const QStringList& arguments) const {
        QProcess info;
        info.start(tool, QStringList{QStringLiteral("-display"), weston_.X11Display()} + arguments);
        info.waitForFinished(5000);
        return QString::fromUtf8(info.readAllStandardOutput());
    }

    void CloseMainWindow(QProcess& run) {
        EXPECT_EQ(Ctl({QStringLiteral("keys"), MainTitle(), QStringLiteral("Alt+F4")}), 0);
        ASSERT_TRUE(WaitForExit(run));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
    }

  private:
    HeadlessWeston weston_;
    bool evidenceTold_ = false;
};

class WithXWayland : public WaylandDesktop {
  protected:
    void SetUp() override { UseCompositor(true); }
};

class WaylandAlone : public WaylandDesktop {
  protected:
    void SetUp() override { UseCompositor(false); }
};

TEST_F(WithXWayland, MainWindowRunsOnX11AndComesBackAtItsSavedPlace) {
    Configure();
    AddWindowSettings("[Main]\r\nLeft= 1500\r\nTop= 1200\r\n");
    const QPoint saved(1500 / 15, 1200 / 15);
    for (int run = 1; run <= 2; ++run) {
        QProcess& program = Start({});
        ASSERT_TRUE(Listed(MainTitle(), program)) << "run " << run;
        EXPECT_EQ(X11RequestedPlace(MainTitle()), std::optional<QPoint>(saved)) << "run " << run;
        CloseMainWindow(program);
        EXPECT_EQ(Setting(QStringLiteral("Main"), QStringLiteral("Left")), QStringLiteral("1500"));
        EXPECT_EQ(Setting(QStringLiteral("Main"), QStringLiteral("Top")), QStringLiteral("1200"));
    }
}

TEST_F(WithXWayland, WatchIsPlacedInTheScreensBottomRightCorner) {
    Configure([](SettingsRecord& settings) { settings.ShowWatch = 1; });
    QProcess& instance = Start({QStringLiteral("/s")});
    ASSERT_TRUE(Listed(WatchTitle(), instance));
    const QPoint corner(kScreenWidth - kWatchWidth, kScreenHeight - kWatchHeight);
    EXPECT_EQ(X11Place(WatchTitle(), corner), std::optional<QPoint>(corner));

    ASSERT_TRUE(RunToEnd({QStringLiteral("/e")}));
    ASSERT_TRUE(WaitForExit(instance));
    EXPECT_EQ(Setting(QStringLiteral("Watch"), QStringLiteral("Left")),
              QString::number(corner.x() * 15));
    EXPECT_EQ(Setting(QStringLiteral("Watch"), QStringLiteral("Top")),
              QString::number(corner.y() * 15));
}

TEST_F(WaylandAlone, MainWindowOpensClosesAndLeavesItsStoredPlaceAlone) {
    Configure();
    AddWindowSettings("[Main]\r\nLeft= 1500\r\nTop= 1200\r\n");
    QProcess& program = Start({});
    ASSERT_TRUE(Listed(MainTitle(), program));
    CloseMainWindow(program);
    EXPECT_EQ(Setting(QStringLiteral("Main"), QStringLiteral("Left")), QStringLiteral("1500"));
    EXPECT_EQ(Setting(QStringLiteral("Main"), QStringLiteral("Top")), QStringLiteral("1200"));
    // Everything the compositor does tell is written as usual.
    EXPECT_NE(Setting(QStringLiteral("Log Viewer"), QStringLiteral("Width")),
              QStringLiteral("none"));
}

// A DISPLAY left over from elsewhere, whose X server does not answer.
TEST_F(WaylandAlone, DeadX11DisplayLeavesTheProgramOnWayland) {
    int unused = 90;
    while (QFileInfo::exists(kX11SocketFolder + QStringLiteral("/X%1").arg(unused))) {
        ++unused;
    }
    UseX11Display(QStringLiteral(":%1").arg(unused));
    Configure();
    QProcess& program = Start({});
    ASSERT_TRUE(Listed(MainTitle(), program));
    CloseMainWindow(program);
}

TEST_F(WaylandAlone, SessionWithTheWatchLeavesItsStoredPlaceAlone) {
    Configure([](SettingsRecord& settings) { settings.ShowWatch = 1; });
    AddWindowSettings("[Watch]\r\nLeft= 3000\r\nTop= 4500\r\nState= 0\r\n");
    QProcess& instance = Start({QStringLiteral("/s")});
    ASSERT_TRUE(Listed(WatchTitle(), instance));
    ASSERT_TRUE(RunToEnd({QStringLiteral("/e")}));
    ASSERT_TRUE(WaitForExit(instance));
    EXPECT_EQ(CountLinesBeginningWith(Message(12)), 1);
    EXPECT_EQ(Setting(QStringLiteral("Watch"), QStringLiteral("Left")), QStringLiteral("3000"));
    EXPECT_EQ(Setting(QStringLiteral("Watch"), QStringLiteral("Top")), QStringLiteral("4500"));
}

// On any desktop: the registry lists the mini watch by a title of its own.
TEST_F(SessionProcessTest, MiniWatchIsListedByItsOwnTitle) {
    Configure([](SettingsRecord& settings) { settings.ShowWatch = 1; });
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  ReadHomeFile(QStringLiteral("wendmark.ini")) +
                      "[Watch]\r\nLeft= 3000\r\nTop= 3000\r\nState= 1\r\n");
    QProcess& instance = Start({QStringLiteral("/s")});
    const QString miniTitle = Message(1) + QLatin1Char(' ') + Message(kMsgMiniWatch);
    ASSERT_TRUE(WaitForWindow(miniTitle)) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(WindowTitles().contains(QString()));
    ASSERT_TRUE(RunToEnd({QStringLiteral("/e")}));
    ASSERT_TRUE(WaitForExit(instance));
}

}  // namespace
}  // namespace wendmark::e2e
