// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <QPainter>
#include <QScreen>

#include "core/charges/ChargeEngine.h"
#include "session/WatchTestFixture.h"
#include "support/Screenshot.h"

namespace wendmark {
namespace {

using testing::WatchSession;

// Windows drawn where they stand inside a part of the screen, on white.
QString SaveTogether(const QList<QWidget*>& windows, const QRect& part, const QString& name) {
    QWidget canvas;
    canvas.resize(part.size());
    QPixmap picture(part.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (QWidget* window : windows) {
        painter.drawPixmap(window->frameGeometry().topLeft() - part.topLeft(), window->grab());
    }
    painter.end();
    auto* shown = new QLabel(&canvas);
    shown->setPixmap(picture);
    shown->resize(part.size());
    return SaveScreenshot(canvas, name);
}

// The mini form is two windows: the toggle picture and the mini watch below.
QString SaveMiniForm(QWidget& toggle, QWidget& mini) {
    return SaveTogether({&toggle, &mini}, toggle.geometry().united(mini.geometry()),
                        QStringLiteral("watch-mini"));
}

TEST_F(WatchSession, ScreenshotsOfTheWatchAndTheAlarm) {
    program.settings.UnitPrice = QStringLiteral("0.15");
    program.settings.BandASecondsPerUnit = QStringLiteral("90");
    program.settings.BandBSecondsPerUnit = QStringLiteral("90");
    DeriveRateValues(program.settings, program.timeSeparator);
    program.settings.AlarmEnabled = 1;
    program.settings.AlarmMinutes = 30;
    program.windows.watchLeft = 4500;
    program.windows.watchTop = 4500;
    Start("2026-12-15T10:00:00");
    RunUntil(29 * 60 + 47);
    EXPECT_FALSE(SaveScreenshot(watch(), QStringLiteral("watch-compact")).isEmpty());

    DoubleClick(OnWatch("ExpandPicture"));
    RunUntil(30 * 60 + 5);
    EXPECT_FALSE(SaveScreenshot(watch(), QStringLiteral("watch-full")).isEmpty());
    EXPECT_FALSE(
        SaveScreenshot(app.session().Message(), QStringLiteral("times-up-message")).isEmpty());

    ShowAlarmInfo(app);
    EXPECT_FALSE(SaveScreenshot(*alarmWindow(), QStringLiteral("alarm-window")).isEmpty());
    BeginIntervalEdit(app);
    EXPECT_FALSE(SaveScreenshot(*alarmWindow(), QStringLiteral("alarm-window-interval")).isEmpty());

    DoubleClick(OnWatch("MiniToggle"));
    EXPECT_FALSE(SaveMiniForm(watch(), mini()).isEmpty());
}

// The watch in the screen's corner, grown to its full height, with the
// alarm window beside it: nothing runs past the screen's edges.
TEST_F(WatchSession, ScreenshotOfTheCornerWatchWithItsAlarmWindow) {
    program.settings.AlarmEnabled = 1;
    program.settings.AlarmMinutes = 30;
    Start("2026-12-15T10:00:00");
    DoubleClick(OnWatch("ExpandPicture"));
    ShowAlarmInfo(app);
    BeginIntervalEdit(app);
    const QRect area = watch().screen()->availableGeometry();
    const QRect corner(area.bottomRight() - QPoint(399, 299), QSize(400, 300));
    EXPECT_FALSE(
        SaveTogether({&watch(), alarmWindow()}, corner, QStringLiteral("watch-corner")).isEmpty());
}

}  // namespace
}  // namespace wendmark
