#include <QPainter>

#include "charges/ChargeEngine.h"
#include "session/WatchTestFixture.h"
#include "support/Screenshot.h"

namespace wendmark {
namespace {

using testing::WatchSession;

// The mini form is two windows: the toggle picture and the mini watch below.
QString SaveMiniForm(QWidget& toggle, QWidget& mini) {
    const QRect both = toggle.geometry().united(mini.geometry());
    QWidget canvas;
    canvas.resize(both.size());
    QPixmap picture(both.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(toggle.pos() - both.topLeft(), toggle.grab());
    painter.drawPixmap(mini.pos() - both.topLeft(), mini.grab());
    painter.end();
    auto* shown = new QLabel(&canvas);
    shown->setPixmap(picture);
    shown->resize(both.size());
    return SaveScreenshot(canvas, QStringLiteral("watch-mini"));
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

}  // namespace
}  // namespace wendmark
