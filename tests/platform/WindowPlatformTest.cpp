// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include "gui/platform/WindowPlatform.h"

namespace wendmark {
namespace {

struct PlatformCase {
    const char* name;
    DisplayEnvironment environment;
    QByteArray chosen;
};

class QtPlatformChoice : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(QtPlatformChoice, FollowsTheSessionUnlessTheUserChose) {
    EXPECT_EQ(ChosenQtPlatform(GetParam().environment), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, QtPlatformChoice,
    ::testing::Values(
        // XWayland beside the compositor: X11, where the program places its
        // windows.
        PlatformCase{"WaylandWithXWayland", {"", "wayland-0", ":0"}, "xcb;wayland"},
        PlatformCase{"WaylandAlone", {"", "wayland-0", ""}, "wayland"},
        // Qt's own choice stands for an X11 session and for no display.
        PlatformCase{"X11", {"", "", ":0"}, ""}, PlatformCase{"NoDisplay", {"", "", ""}, ""},
        // What the user set is never overridden.
        PlatformCase{"UserChoseWayland", {"wayland", "wayland-0", ":0"}, ""},
        PlatformCase{"UserChoseOffscreen", {"offscreen", "wayland-0", ""}, ""}),
    [](const ::testing::TestParamInfo<PlatformCase>& info) {
        return std::string(info.param.name);
    });

TEST(WindowPlatform, TheTestPlatformPlacesWindowsAndHasAFreeArea) {
    EXPECT_TRUE(PlatformPlacesWindows());
    EXPECT_FALSE(AvailableScreenArea(QRect(100, 100, 10, 10)).isEmpty());
    // A place on no screen still finds one.
    EXPECT_EQ(AvailableScreenArea(QRect(90000, 90000, 10, 10)),
              AvailableScreenArea(QRect(100, 100, 10, 10)));
}

// The end of a run on Wayland lets only the plugin's queued calls run, and
// tells them by their class names. The windows and the display are where
// the plugin queues the calls that bring a frame's answer; the installed
// plugin must still name them so.
TEST(WindowPlatform, TheInstalledWaylandPluginNamesItsClassesAsTheEndOfARunExpects) {
    const QDir libraries(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
    const QStringList found = libraries.entryList({QStringLiteral("libQt6WaylandClient.so.6*")});
    if (found.isEmpty()) {
        GTEST_SKIP() << "Qt's Wayland client library is not installed";
    }
    QFile library(libraries.filePath(found.first()));
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    const QByteArray bytes = library.readAll();
    for (const char* className :
         {"QtWaylandClient::QWaylandWindow", "QtWaylandClient::QWaylandDisplay"}) {
        // A whole name: a Qt inside a namespace of its own would put that
        // before it.
        EXPECT_TRUE(bytes.contains('\0' + QByteArray(className) + '\0')) << className;
        EXPECT_TRUE(IsWaylandPluginClass(className)) << className;
    }
    EXPECT_FALSE(IsWaylandPluginClass("wendmark::RegistryClient"));
    EXPECT_FALSE(IsWaylandPluginClass("QWidgetWindow"));
}

}  // namespace
}  // namespace wendmark
