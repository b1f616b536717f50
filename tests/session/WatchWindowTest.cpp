// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "core/session/WatchPlacement.h"
#include "gui/platform/WindowPlatform.h"
#include "session/WatchTestFixture.h"

namespace wendmark {
namespace {

using testing::WatchSession;

// Checks where the watch, its mini form and the alarm window stand on the screen, and how drags,
// double clicks and saved places move them. Positions are saved in program.windows in units of
// which 15 make one pixel, so a saved 3000 is pixel 200. Most drags go through the Drag helper,
// which sends the three mouse events itself. Tests about other kinds of desktop swap in
// StandInPlacing after Start, because the watch has to exist first. Expected places are worked out
// from the real screen, so its size does not matter to them.
QRect ScreenOf(QWidget& window) {
    return window.screen()->geometry();
}

QRect FreeAreaOf(QWidget& window) {
    // Leaves out what the desktop reserves, such as panels. Windows brought back onto the screen
    // are held to this area, while a drag by the title is held to the whole screen.
    return window.screen()->availableGeometry();
}

// A desktop as the watch meets it: whether the program may place windows,
// whether the compositor takes a move; the windows it was asked to move.
class StandInPlacing final : public WindowPlacing {
  public:
    // The list stays the caller's; only the pointer is kept, so the test can read it after the
    // moves.
    StandInPlacing(bool placesWindows, bool takesMoves, QStringList* moved)
        : placesWindows_(placesWindows), takesMoves_(takesMoves), moved_(moved) {}
    bool PlacesWindows() const override { return placesWindows_; }
    bool StartSystemMove(QWidget& window) override {
        // Noted before the answer is given, so a refused move is recorded too.
        moved_->append(window.objectName());
        return takesMoves_;
    }

  private:
    bool placesWindows_;
    bool takesMoves_;
    QStringList* moved_;
};

// Presses the left button on a control, moves the pointer to a place on the
// screen and lets go there.
void Drag(QWidget* handle, QPoint pressAt, QPoint releaseAtGlobal) {
    // Worked out before any event is sent, while the handle is still where it was pressed.
    const QPoint pressGlobal = handle->mapToGlobal(pressAt);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pressAt), QPointF(pressGlobal),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    // The release uses this same local point, taken before the move event can shift the window.
    // The global point is the one that stays true throughout.
    const QPointF local(handle->mapFromGlobal(releaseAtGlobal));
    // A move has no button of its own, so the left button appears only among those held down. In
    // the release it is the other way round: left is the button let go and none is held.
    QMouseEvent move(QEvent::MouseMove, local, QPointF(releaseAtGlobal), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(releaseAtGlobal), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

TEST_F(WatchSession, FirstOpenedCompactInTheBottomRightCorner) {
    Start("2026-12-15T17:30:00");
    const QRect screen = ScreenOf(watch());
    EXPECT_TRUE(watch().isVisible());
    // The compact watch is 217 by 78 pixels, placed flush with the right and bottom edges of the
    // whole screen.
    EXPECT_EQ(watch().geometry(), QRect(screen.width() - 217, screen.height() - 78, 217, 78));
    // The chosen corner is stored at once, in fifteenths of a pixel, without waiting for the watch
    // to close.
    EXPECT_EQ(program.windows.watchLeft, (screen.width() - 217) * 15);
    EXPECT_EQ(program.windows.watchTop, (screen.height() - 78) * 15);
    EXPECT_EQ(WatchText("TitleLabel"), QStringLiteral(" Wendmark Watch "));
    EXPECT_EQ(WatchText("HeadingLabel"), program.messages[185]);
}

// The corner the first session chose is where the mini watch and a drag
// start from, not the top-left corner of the screen.
TEST_F(WatchSession, MiniWatchAndDragStartFromTheCornerTheFirstSessionChose) {
    Start("2026-12-15T17:30:00");
    const QPoint corner = watch().pos();
    DoubleClick(OnWatch("MiniToggle"));
    // The toggle changes the form around the same top-left corner, so the position must not
    // change.
    ASSERT_TRUE(watch().IsMini());
    EXPECT_EQ(watch().pos(), corner);
    EXPECT_EQ(mini().pos(), MiniWatchPlace(watch().geometry(), mini().size(), FreeAreaOf(watch())));

    QWidget* toggle = OnWatch("MiniToggle");
    // Released at the pressed point less 100 pixels each way, so the window must move by exactly
    // that much wherever it stood.
    Drag(toggle, QPoint(8, 8), toggle->mapToGlobal(QPoint(8, 8)) - QPoint(100, 100));
    EXPECT_EQ(watch().pos(), corner - QPoint(100, 100));
    EXPECT_EQ(program.windows.watchLeft, (corner.x() - 100) * 15);
    EXPECT_EQ(program.windows.watchTop, (corner.y() - 100) * 15);
}

TEST_F(WatchSession, OpensAtItsSavedPlace) {
    program.windows.watchLeft = 1500;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    // 1500 / 15 = 100 and 3000 / 15 = 200.
    EXPECT_EQ(watch().pos(), QPoint(100, 200));
}

TEST_F(WatchSession, AlarmSignsOnlyWhenTheAlarmIsArmed) {
    Start("2026-12-15T17:30:00");
    EXPECT_FALSE(ShownOnWatch("AlarmArmedSign"));
    EXPECT_FALSE(ShownOnWatch("AlarmRingingSign"));
    // The alarm is armed during Start, so the setting takes effect with the second Start.
    program.settings.AlarmEnabled = 1;
    program.settings.AlarmMinutes = 30;
    Start("2026-12-15T17:30:00");
    EXPECT_TRUE(ShownOnWatch("AlarmArmedSign"));
    EXPECT_FALSE(ShownOnWatch("AlarmRingingSign"));
}

TEST_F(WatchSession, MiniFormAndBackRestoreTheFullGeometry) {
    program.windows.watchLeft = 1500;
    program.windows.watchTop = 1800;
    Start("2026-12-15T17:30:00");
    DoubleClick(OnWatch("ExpandPicture"));
    const QRect full = watch().geometry();
    // 1500 / 15 = 100 and 1800 / 15 = 120; the expanded watch is 117 pixels high instead of 78.
    ASSERT_EQ(full, QRect(100, 120, 217, 117));

    DoubleClick(OnWatch("MiniToggle"));
    EXPECT_TRUE(watch().IsMini());
    // The mini form keeps the top-left corner and shrinks to the toggle's 16 by 16 pixels, with
    // the toggle moved to its origin.
    EXPECT_EQ(watch().geometry(), QRect(100, 120, 16, 16));
    EXPECT_EQ(OnWatch("MiniToggle")->pos(), QPoint(0, 0));
    ASSERT_TRUE(mini().isVisible());
    // 120 + 16 = 136: the text window begins right below the toggle and is centred on it.
    EXPECT_EQ(mini().geometry().top(), 136);
    EXPECT_EQ(mini().geometry().center().x(), QRect(100, 120, 16, 16).center().x());
    // Without rates the charge label holds a message, and the mini watch repeats it unchanged on
    // its second line.
    EXPECT_EQ(mini().Text(), QStringLiteral("0:00:00\n") + WatchText("Label2"));

    DoubleClick(In(&mini(), "MiniWatch"));
    EXPECT_FALSE(watch().IsMini());
    // The size from before the mini form has to return as well, so an expanded watch comes back
    // expanded.
    EXPECT_EQ(watch().geometry(), full);
    EXPECT_FALSE(mini().isVisible());
    EXPECT_EQ(OnWatch("MiniToggle")->pos(), QPoint(200, 1));
}

TEST_F(WatchSession, SavedMiniStateComesUpAsTheMiniForm) {
    program.windows.watchLeft = 1500;
    program.windows.watchTop = 1800;
    // State 1 stands for the mini form.
    program.windows.watchState = 1;
    Start("2026-12-15T17:30:00");
    EXPECT_TRUE(watch().IsMini());
    EXPECT_TRUE(mini().isVisible());
    // Closing keeps the place and the form for the next run.
    program.windows = {};
    watch().close();
    // The record was emptied just before closing, so these values can only have been written by
    // the close.
    EXPECT_EQ(program.windows.watchLeft, 1500);
    EXPECT_EQ(program.windows.watchTop, 1800);
    EXPECT_EQ(program.windows.watchState, 1);
    EXPECT_FALSE(mini().isVisible());
}

TEST_F(WatchSession, DraggedByTheTitleItStopsAtTheScreenEdges) {
    program.windows.watchLeft = 3000;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    const QRect screen = ScreenOf(watch());
    QLabel* title = OnWatch("TitleLabel");

    Drag(title, QPoint(10, 5), QPoint(260, 305));
    // The title lies at the watch's origin, so the new corner is the release point less the
    // pressed point: (260, 305) - (10, 5) = (250, 300).
    EXPECT_EQ(watch().pos(), QPoint(250, 300));
    EXPECT_EQ(program.windows.watchLeft, 250 * 15);

    Drag(title, QPoint(10, 5), QPoint(-400, -400));
    // Without the limit this drag would end at (-410, -405).
    EXPECT_EQ(watch().pos(), QPoint(0, 0));

    Drag(title, QPoint(10, 5), QPoint(screen.width() + 500, screen.height() + 500));
    // The limit leaves the whole compact watch visible, so its corner stops 217 and 78 pixels
    // before the screen's far edges.
    EXPECT_EQ(watch().pos(), QPoint(screen.width() - 217, screen.height() - 78));
}

TEST_F(WatchSession, DraggedByTheFaceItMayLeaveTheScreenAndTakesTheMiniWatchAlong) {
    program.windows.watchLeft = 3000;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    Drag(&watch(), QPoint(100, 70), QPoint(150, 30));
    // (150, 30) - (100, 70) = (50, -40). A drag by the face has no limit at the edges, so the
    // negative top stays.
    EXPECT_EQ(watch().pos(), QPoint(50, -40));

    DoubleClick(OnWatch("MiniToggle"));
    Drag(OnWatch("MiniToggle"), QPoint(4, 4), QPoint(404, 304));
    EXPECT_EQ(watch().pos(), QPoint(400, 300));
    // The mini watch is a window of its own and has to be moved along with the toggle.
    EXPECT_EQ(mini().pos(), CentredBelow(watch().geometry(), mini().size()));
}

TEST_F(WatchSession, MiniWatchHasATitleOfItsOwn) {
    Start("2026-12-15T17:30:00");
    EXPECT_EQ(mini().windowTitle(), QStringLiteral("Wendmark Mini Watch"));
    EXPECT_EQ(watch().windowTitle(), QStringLiteral("Wendmark Watch"));
}

TEST_F(WatchSession, ExpandedInTheCornerItStaysOnTheScreen) {
    Start("2026-12-15T17:30:00");
    const QRect area = FreeAreaOf(watch());
    DoubleClick(OnWatch("ExpandPicture"));
    ASSERT_TRUE(watch().IsFullHeight());
    EXPECT_TRUE(area.contains(watch().geometry())) << watch().geometry().bottom();
    // The expanded watch is 39 pixels higher than the compact one, so it has to move up from the
    // corner until its bottom lies on the free area's edge.
    EXPECT_EQ(watch().geometry().bottomRight(), area.bottomRight());
    EXPECT_TRUE(OnWatch("Label7")->isVisible());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the height of 117
    // is taken off.
    EXPECT_EQ(program.windows.watchTop, (area.bottom() + 1 - 117) * 15);
}

TEST_F(WatchSession, PlaceSavedOnALargerScreenIsBroughtOntoThisOne) {
    // These stand for pixel 2000 across and 1600 down.
    program.windows.watchLeft = 30000;
    program.windows.watchTop = 24000;
    Start("2026-12-15T17:30:00");
    EXPECT_TRUE(FreeAreaOf(watch()).contains(watch().geometry())) << watch().pos().x();
    // Restoring the full form after the mini form keeps it there too.
    DoubleClick(OnWatch("ExpandPicture"));
    DoubleClick(OnWatch("MiniToggle"));
    DoubleClick(In(&mini(), "MiniWatch"));
    EXPECT_TRUE(FreeAreaOf(watch()).contains(watch().geometry()));
}

TEST_F(WatchSession, MiniWatchGoesAboveTheToggleAtTheBottomEdge) {
    program.windows.watchLeft = 3000;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    const QRect area = FreeAreaOf(watch());
    DoubleClick(OnWatch("MiniToggle"));
    // The toggle is 16 pixels wide and high, so its corner must lie 15 pixels before the last free
    // pixel for it to end exactly there.
    Drag(OnWatch("MiniToggle"), QPoint(0, 0), area.bottomRight() - QPoint(15, 15));
    ASSERT_EQ(watch().geometry().bottomRight(), area.bottomRight());
    EXPECT_TRUE(area.contains(mini().geometry()));
    // No room is left below the toggle, so the text window goes above it, touching but not
    // overlapping.
    EXPECT_EQ(mini().geometry().bottom(), watch().geometry().top() - 1);
}

TEST_F(WatchSession, AlarmWindowBesideACornerWatchStaysOnTheScreen) {
    program.settings.AlarmEnabled = 1;
    program.settings.AlarmMinutes = 30;
    Start("2026-12-15T17:30:00");
    // One minute into a 30 minute alarm it is armed but not yet ringing, so the armed sign is the
    // one to double-click.
    RunUntil(60);
    DoubleClick(OnWatch("AlarmArmedSign"));
    ASSERT_TRUE(alarmWindow() != nullptr && alarmWindow()->isVisible());
    const QRect area = FreeAreaOf(watch());
    // The frame counts too: a title bar beyond the edge would fail.
    EXPECT_TRUE(area.contains(alarmWindow()->frameGeometry())) << alarmWindow()->pos().x();
    EXPECT_LT(alarmWindow()->frameGeometry().bottom(), watch().geometry().top());
    // Its buttons, the last one included, lie on the screen.
    In<QPushButton>(alarmWindow(), "Command1")->click();
    auto* hide = In<QPushButton>(alarmWindow(), "Command3");
    ASSERT_TRUE(hide != nullptr && hide->isVisible());
    // The button's own position is relative to its parent, so it is mapped to the screen before
    // being compared with the free area.
    EXPECT_TRUE(area.contains(QRect(hide->mapToGlobal(QPoint(0, 0)), hide->size())));
}

struct DragCase {
    // Becomes the last part of the test's name.
    const char* desktop;
    bool placesWindows;
    bool takesMoves;
};

class WatchDrag : public WatchSession, public ::testing::WithParamInterface<DragCase> {};

// Dragging by the title and by the face, in the full and in the mini form.
TEST_P(WatchDrag, GoesThroughTheCompositorOnlyWhereTheProgramCannotPlaceWindows) {
    const DragCase& c = GetParam();
    program.windows.watchLeft = 3000;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    QStringList moved;
    // Replaces the real placing only now, so the watch first opens at (200, 200) by the usual way.
    watch().UseWindowPlacing(
        std::make_unique<StandInPlacing>(c.placesWindows, c.takesMoves, &moved));

    Drag(OnWatch("TitleLabel"), QPoint(10, 5), QPoint(260, 305));
    Drag(&watch(), QPoint(100, 70), QPoint(150, 30));
    // Clicks and double clicks stay clicks.
    DoubleClick(OnWatch("ExpandPicture"));
    EXPECT_TRUE(watch().IsFullHeight());
    DoubleClick(OnWatch("MiniToggle"));
    Drag(In(&mini(), "MiniWatch"), QPoint(5, 5), QPoint(500, 100));

    // Where the program places windows itself, the title drag ends at (250, 300) and the face drag
    // at (50, -40). Expanding then lifts the top from -40 to 0.
    if (c.placesWindows) {
        EXPECT_EQ(moved, QStringList());
        // The program's own drag, then brought back onto the screen when
        // the watch grew.
        EXPECT_EQ(watch().pos(), QPoint(50, 0));
    } else {
        // Three drags give three requests, in order: title, face, mini watch. The double clicks
        // between them must ask for none.
        EXPECT_EQ(moved, QStringList({QStringLiteral("watch"), QStringLiteral("watch"),
                                      QStringLiteral("MiniWatchForm")}));
        // The placing here moves nothing, so an unchanged position shows that the program did not
        // fall back on its own drag, even where the move was refused.
        EXPECT_EQ(watch().pos(), QPoint(200, 200));
        EXPECT_EQ(program.windows.watchLeft, 3000);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, WatchDrag,
                         ::testing::Values(DragCase{"X11", true, true},
                                           DragCase{"Wayland", false, true},
                                           DragCase{"WaylandRefusingTheMove", false, false}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             // gtest accepts only letters, digits and underscores here, and each
                             // name must be unique within the suite.
                             return std::string(info.param.desktop);
                         });

TEST_F(WatchSession, OnTopIsKeptButNotAppliedWhereTheDesktopIgnoresIt) {
    program.windows.watchLeft = 3000;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    QStringList moved;
    watch().UseWindowPlacing(std::make_unique<StandInPlacing>(false, true, &moved));
    DoubleClick(OnWatch("OnTopLabel"));
    // The wish is stored even though the window flag stays off, so it is not lost on such a
    // desktop.
    EXPECT_EQ(program.settings.WatchOnTop, 1);
    EXPECT_FALSE(watch().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(watch().isVisible());
}

TEST_F(WatchSession, OnTopSwitchesBothWindows) {
    // Begins in the mini form, so both windows have been on the screen before the flag is changed.
    program.windows.watchState = 1;
    program.windows.watchLeft = 3000;
    program.windows.watchTop = 3000;
    Start("2026-12-15T17:30:00");
    DoubleClick(In(&mini(), "MiniWatch"));  // back to the full form
    auto onTop = [](QWidget& window) {
        return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    EXPECT_FALSE(onTop(watch()));
    DoubleClick(OnWatch("OnTopLabel"));
    EXPECT_EQ(program.settings.WatchOnTop, 1);
    EXPECT_TRUE(onTop(watch()));
    EXPECT_TRUE(onTop(mini()));
    // Qt hides a window when its flags are changed, so the watch has to be shown again afterwards.
    EXPECT_TRUE(watch().isVisible());
    DoubleClick(OnWatch("OnTopLabel"));
    EXPECT_EQ(program.settings.WatchOnTop, 0);
    EXPECT_FALSE(onTop(watch()));
    EXPECT_FALSE(onTop(mini()));
    EXPECT_TRUE(watch().isVisible());
}

TEST_F(WatchSession, HiddenAndShownFromTheTimerWindowsList) {
    Start("2026-12-15T17:30:00");
    DoubleClick(OnWatch("MiniToggle"));
    SetWatchShown(app, false);
    EXPECT_FALSE(watch().isVisible());
    EXPECT_FALSE(mini().isVisible());
    EXPECT_EQ(program.settings.ShowWatch, 0);
    SetWatchShown(app, true);
    EXPECT_TRUE(watch().isVisible());
    // The form survives hiding: a watch hidden as a mini watch comes back with both of its
    // windows.
    EXPECT_TRUE(mini().isVisible());
}

}  // namespace
}  // namespace wendmark
