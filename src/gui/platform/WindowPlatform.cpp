#include "platform/WindowPlatform.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace wendmark {
namespace {

constexpr char kQtPlatformVariable[] = "QT_QPA_PLATFORM";

DisplayEnvironment ProcessDisplayEnvironment() {
    return DisplayEnvironment{qgetenv(kQtPlatformVariable), qgetenv("WAYLAND_DISPLAY"),
                              qgetenv("DISPLAY")};
}

}  // namespace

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
