// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wendmark
