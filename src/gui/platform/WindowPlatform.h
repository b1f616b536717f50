// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QRect>

#include <memory>

class QApplication;
class QWidget;

namespace wendmark {

// The parts of the environment that decide which display the program uses.
struct DisplayEnvironment {
    QByteArray qtPlatform;      // QT_QPA_PLATFORM
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray x11Display;      // DISPLAY
};

// The Qt platform the program asks for, or empty to leave the choice to Qt.
// The program places its windows itself, which a Wayland compositor does
// not let it do, so a session that also offers X11 (XWayland) is used
// through X11. A platform the user has chosen always wins.
QByteArray ChosenQtPlatform(const DisplayEnvironment& environment);

// The application object, made on the chosen platform. Programs that this
// process starts (a browser for the help) do not inherit the choice.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);

// At the end of a run on Wayland, before the windows go: waits (briefly at
// most) until the compositor has answered the last frame of every window
// shown, and paints nothing more. Qt's Wayland plugin can abort the process
// when a window goes while one of its frames is on its way. Returns at once
// on other platforms.
void LetLastFramesArrive();
// Whether an object of this class belongs to Qt's Wayland plugin, whose
// queued calls alone run while the last frames arrive. The plugin's classes
// are told by the namespace Qt gives them, "QtWaylandClient::", which is
// Qt's private name: a Qt built inside a namespace of its own (QT_NAMESPACE)
// or a plugin that moves its classes breaks it, and the last frames then
// never arrive (the wait runs out and the abort can come back).
// tests/platform/WindowPlatformTest checks the name against the installed
// plugin.
bool IsWaylandPluginClass(const char* className);

// Whether the desktop lets the program place its own windows: report and
// set their positions and keep one above the others. A Wayland compositor
// does none of that.
bool PlatformPlacesWindows();

// The part of the screen that windows may use (panels left out): of the
// screen that shows the middle of the rectangle, else of the primary screen.
// Empty when there is no screen at all.
QRect AvailableScreenArea(const QRect& window);

// How the program's title-less windows are moved by the mouse.
class WindowPlacing {
  public:
    virtual ~WindowPlacing() = default;
    virtual bool PlacesWindows() const = 0;
    // Hands a drag that has begun on the window to the compositor, which
    // then moves it; false when the compositor does not take it (the window
    // then stays where it is).
    virtual bool StartSystemMove(QWidget& window) = 0;
};

// The running desktop's.
class DesktopWindowPlacing final : public WindowPlacing {
  public:
    bool PlacesWindows() const override;
    bool StartSystemMove(QWidget& window) override;
};

}  // namespace wendmark
