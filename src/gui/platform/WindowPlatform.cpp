// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/WindowPlatform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace wendmark {
namespace {

constexpr char kQtPlatformVariable[] = "QT_QPA_PLATFORM";
// How long the end of a run waits for the compositor's answer to the
// windows' last frames; it usually comes within one screen refresh.
constexpr int kLastFrameWaitMs = 250;
constexpr char kWaylandPluginNamespace[] = "QtWaylandClient::";

DisplayEnvironment ProcessDisplayEnvironment() {
    return DisplayEnvironment{qgetenv(kQtPlatformVariable), qgetenv("WAYLAND_DISPLAY"),
                              qgetenv("DISPLAY")};
}

// Takes the window's next update request for itself, so that nothing is
// painted while it waits: a new frame would be one more on its way.
class UpdateRequestCatch final : public QObject {
  public:
    explicit UpdateRequestCatch(QWindow& window) : window_(window) {
        window_.installEventFilter(this);
    }
    ~UpdateRequestCatch() override { window_.removeEventFilter(this); }
    bool Caught() const { return caught_; }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest) {
            return false;
        }
        caught_ = true;
        return true;
    }

  private:
    QWindow& window_;
    bool caught_ = false;
};

// Drops, while the run ends, every queued call that is not the Wayland
// plugin's own: the program's calls (a registry client's late key steps or
// clicks) would otherwise run after the run is over, as they never did.
class PluginCallsOnly final : public QObject {
  public:
    PluginCallsOnly() { QCoreApplication::instance()->installEventFilter(this); }
    ~PluginCallsOnly() override { QCoreApplication::instance()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        return event->type() == QEvent::MetaCall &&
               !IsWaylandPluginClass(receiver->metaObject()->className());
    }
};

bool AllCaught(const std::vector<std::unique_ptr<UpdateRequestCatch>>& catches) {
    return std::all_of(catches.begin(), catches.end(),
                       [](const auto& updateRequest) { return updateRequest->Caught(); });
}

}  // namespace

bool IsWaylandPluginClass(const char* className) {
    return QLatin1String(className).startsWith(QLatin1String(kWaylandPluginNamespace));
}

QByteArray ChosenQtPlatform(const DisplayEnvironment& environment) {
    if (!environment.qtPlatform.isEmpty() || environment.waylandDisplay.isEmpty()) {
        return {};
    }
    // Without XWayland the compositor is all there is; Qt might otherwise
    // try X11 first and give up. An X server that does not answer (a stale
    // DISPLAY) leaves the compositor to fall back on.
    return environment.x11Display.isEmpty() ? QByteArrayLiteral("wayland")
                                            : QByteArrayLiteral("xcb;wayland");
}

// On Wayland the Qt plugin's own choice of client-buffer integration
// stands: its EGL integration brings the OpenGL driver (measured on weston:
// twice the main window's start-up time and some 50 MB more memory), but
// Qt 6.4 draws window decorations only through it, and without them the
// windows have no title bar and no close box where the compositor draws
// none itself.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
    const QByteArray platform = ChosenQtPlatform(ProcessDisplayEnvironment());
    if (platform.isEmpty()) {
        return std::make_unique<QApplication>(argc, argv);
    }
    qputenv(kQtPlatformVariable, platform);
    auto application = std::make_unique<QApplication>(argc, argv);
    qunsetenv(kQtPlatformVariable);
    return application;
}

// Qt's Wayland plugin (6.4) releases a window's frame callback on its own
// event thread when the compositor answers, and again on ours when the
// window goes; when the two meet, libwayland aborts the process. The plugin
// delivers an update request only once no frame is on its way.
void LetLastFramesArrive() {
    if (PlatformPlacesWindows()) {
        return;
    }
    std::vector<std::unique_ptr<UpdateRequestCatch>> catches;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->handle() != nullptr) {
            catches.push_back(std::make_unique<UpdateRequestCatch>(*window));
            window->requestUpdate();
        }
    }
    const PluginCallsOnly pluginCallsOnly;
    const QDeadlineTimer deadline(kLastFrameWaitMs);
    while (!AllCaught(catches) && !deadline.hasExpired()) {
        // The plugin hands the frame's answer over as a queued call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!AllCaught(catches)) {
            QThread::msleep(1);
        }
    }
}

bool PlatformPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect AvailableScreenArea(const QRect& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

bool DesktopWindowPlacing::PlacesWindows() const {
    return PlatformPlacesWindows();
}

bool DesktopWindowPlacing::StartSystemMove(QWidget& window) {
    QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->startSystemMove();
}

}  // namespace wendmark
