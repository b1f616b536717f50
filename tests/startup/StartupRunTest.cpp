// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include "core/common/MessageCatalogue.h"
#include "core/config/Settings.h"
#include "core/platform/WindowLookup.h"
#include "gui/startup/App.h"
#include "gui/startup/Startup.h"
#include "gui/ui/MainWindow.h"
#include "log/TestProgram.h"
#include "support/ManualClock.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark {
namespace {

// The other processes of the program, by default none; each question asks
// all of them.
class OtherProcesses final : public WindowLookup {
  public:
    bool WindowExists(const QString& title) override {
        ++questions;
        return !shownWindow.isEmpty() && title == shownWindow;
    }
    bool SendKeys(const QString&, const QStringList&) override { return false; }
    bool AnotherInstanceRunning() override { return !shownWindow.isEmpty(); }

    QString shownWindow;
    int questions = 0;
};

// The start-up of an interactive run, as the process entry makes it, in a
// configured program folder.
class StartupRunTest : public ::testing::Test {
  protected:
    StartupRunTest() : clock(QDateTime(QDate(2026, 12, 15), QTime(17, 30))) {
        QFile::copy(ShippedCataloguePath(), folder.file(QStringLiteral("wmk102.asc")));
        program.programFolder = folder.path();
        const QString settingsPath = folder.file(QStringLiteral("wendmark.cfg"));
        folder.Write(QStringLiteral("wendmark.ini"),
                     "[Config]\r\nFile=" + settingsPath.toUtf8() + "\r\n");
        SettingsRecord settings;
        ResetSettings(settings, folder.path());
        const MessageCatalogue messages = ShippedCatalogue();
        EXPECT_TRUE(WriteSettingsFile(
            settings, settingsPath, SettingsContext{messages, QStringLiteral(":"), folder.path()}));
    }

    bool ButtonEnabled(App& app, const char* name) {
        return app.mainWindow().findChild<QPushButton*>(QLatin1String(name))->isEnabled();
    }

    TempFolder folder;
    ManualClock clock;
    testing::TestProgram test;
    OtherProcesses windows;
    testing::TestServices services;
    Program program{{clock, test.formats, test.boxes, windows, services.sounds, services.links,
                     services.counters}};
};

TEST_F(StartupRunTest, DialogButtonsFollowWhetherTheLogExists) {
    for (const bool logExists : {false, true}) {
        SCOPED_TRACE(logExists);
        if (logExists) {
            folder.Write(QStringLiteral("wendmark.log"), "\r\n");
        }
        App app(program);
        ASSERT_EQ(PrepareRun(app, QStringList()), std::nullopt);
        for (const char* button : {"Command2", "Command9", "Command29", "Command1"}) {
            EXPECT_EQ(ButtonEnabled(app, button), logExists) << button;
        }
        // The configuration, where the log's path is mended, is at hand either way.
        EXPECT_TRUE(ButtonEnabled(app, "Command20"));
    }
}

// A session instance of another process holds the settings: the start
// offers no configuration beside it, with the settings file there or not,
// and asks the other processes once.
TEST_F(StartupRunTest, ConfigurationIsOffBesideAnotherProcesssTimerWindow) {
    const struct {
        bool settingsFile;
        bool timerShown;
        bool configurationOn;
    } cases[] = {
        {true, true, false},
        {false, true, false},
        {true, false, true},
        {false, false, true},
    };
    const QString settingsPath = folder.file(QStringLiteral("wendmark.cfg"));
    const QByteArray settings = folder.Read(QStringLiteral("wendmark.cfg"));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.settingsFile << c.timerShown);
        if (c.settingsFile) {
            folder.Write(QStringLiteral("wendmark.cfg"), settings);
        } else {
            QFile::remove(settingsPath);
        }
        windows.shownWindow = c.timerShown ? TimerWindowTitle(ShippedCatalogue()) : QString();
        windows.questions = 0;
        Program fresh{{clock, test.formats, test.boxes, windows, services.sounds, services.links,
                       services.counters}};
        fresh.programFolder = folder.path();
        App app(fresh);
        ASSERT_EQ(PrepareRun(app, QStringList()), std::nullopt);
        EXPECT_EQ(ButtonEnabled(app, "Command20"), c.configurationOn);
        EXPECT_EQ(windows.questions, 1);
    }
}

// A first run: the help opens beside the configuration dialog, which keeps
// its tabs and Save in sight.
TEST_F(StartupRunTest, FirstRunHelpOpensBesideTheDialog) {
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("wendmark.ini"))));
    App app(program);
    ASSERT_EQ(PrepareRun(app, QStringList()), std::nullopt);
    QWidget* dialog = nullptr;
    QWidget* help = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        if (window->objectName() == QLatin1String("Configuration")) {
            dialog = window;
        } else if (window->objectName() == QLatin1String("HelpWindow")) {
            help = window;
        }
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->frameGeometry().intersects(dialog->frameGeometry()))
        << "help at " << help->frameGeometry().x() << "," << help->frameGeometry().y()
        << ", dialog at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
}

}  // namespace
}  // namespace wendmark
