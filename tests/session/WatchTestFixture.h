// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "core/platform/LinkCounters.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/Sound.h"
#include "core/platform/WindowLookup.h"
#include "gui/session/Alarm.h"
#include "gui/session/AlarmWindow.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/MiniWatchForm.h"
#include "gui/session/SessionInstance.h"
#include "gui/session/SessionMessageWindow.h"
#include "gui/session/WatchWindow.h"
#include "gui/startup/App.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/ShippedCatalogue.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"

namespace wendmark::testing {

// Gives the session tests a complete program without real sounds, foreign windows or link
// counters, and with a clock that moves only when told. The recording services append what they
// are asked to do to lists that a test reads afterwards. A test first changes the settings it
// cares about, then calls Start, which sets the clock and opens the watch, then moves time on with
// TickAt or RunUntil. After that it reads labels by object name and acts on widgets with synthetic
// clicks.
class RecordingSounds final : public SoundService {
  public:
    SoundResult PlayFile(const QString& path) override {
        played.append(path);
        return SoundResult::Played;
    }
    void PlayDefault() override { played.append(QStringLiteral("default")); }
    qsizetype Count(const QString& path) const { return played.count(path); }
    QStringList played;
};

// No other windows exist; keys sent are written down.
class RecordingWindows final : public WindowLookup {
  public:
    bool WindowExists(const QString&) override { return false; }
    bool SendKeys(const QString& title, const QStringList& keys) override {
        // One entry holds the title and the keys joined by blanks, so a test can compare a whole
        // call as one string.
        sent.append(title + QLatin1Char(' ') + keys.join(QLatin1Char(' ')));
        return true;
    }
    bool AnotherInstanceRunning() override { return false; }
    QStringList sent;
};

// One link's counters, as the test sets them.
class StandInCounters final : public LinkCounters {
  public:
    std::optional<LinkReading> Read(const QString& name) const override {
        // Even for the matching name the result is empty until the test assigns a reading.
        return name == interfaceName ? reading : std::nullopt;
    }
    QString interfaceName = QStringLiteral("ppp0");
    std::optional<LinkReading> reading;
};

// A session instance with the shipped catalogue, a clock the test moves,
// recorded sounds and its live windows.
class WatchSession : public ::testing::Test {
  protected:
    // The body fills defaults that a test may still override before Start. Both rates are zero
    // here, so a test that wants a charge has to set its own price.
    WatchSession() : clock(QDateTime()), formats(QLocale::c()), app(program) {
        program.messages = ShippedCatalogue();
        program.timeSeparator = formats.TimeSeparator();
        SettingsRecord& s = program.settings;
        s.ShowWatch = 1;
        s.WatchSeconds = 1;
        s.CurrencyName = QStringLiteral("Dollars");
        s.UnitPrice = QStringLiteral("0.00");
        s.TimeRate = QStringLiteral("0.00");
        s.MessageSeconds = 30;
        s.AlarmText = QStringLiteral("Time is up");
        // Reads the catalogue, so the messages must be assigned before this point.
        s.DialerType = program.messages[264];
        // Two different files, so that Count can tell the coin from the time's-up sound by path.
        folder.Write(QStringLiteral("coin.wav"), {});
        folder.Write(QStringLiteral("timesup.wav"), {});
        s.CoinSound = CoinSound();
        s.TimesUpSound = TimesUpSound();
    }

    QString CoinSound() const { return folder.file(QStringLiteral("coin.wav")); }
    QString TimesUpSound() const { return folder.file(QStringLiteral("timesup.wav")); }

    // The session start's part in the live displays.
    void Start(const char* isoMoment) {
        start = QDateTime::fromString(QString::fromLatin1(isoMoment), Qt::ISODate);
        // The clock is set before the session and the watch are built, so both begin at the same
        // moment. Start may be called again in one test to begin a session with changed settings.
        clock.Set(start);
        FillStartFields(program.session, start, formats);
        app.session().StartAfresh();
        app.session().Message().SetFixedTexts();
        ArmAlarmAtStart(app);
        if (program.settings.ShowWatch != 0) {
            LoadWatchWindow(app);
            OpenWatchWindow(app);
        }
    }
    // One tick at this many seconds after the start.
    void TickAt(qint64 seconds) {
        // Jumps straight to the moment: the seconds in between get no tick of their own.
        clock.Set(start.addSecs(seconds));
        SessionTick(app);
    }
    // One tick a second until this many seconds after the start.
    void RunUntil(qint64 seconds) {
        // Begins one second after the clock's present time. Right after Start that is second 1, so
        // a test that needs second 0 calls TickAt(0) first. A target already reached gives no
        // tick.
        for (qint64 t = start.secsTo(clock.Now()) + 1; t <= seconds; ++t) {
            TickAt(t);
        }
    }

    WatchWindow& watch() { return *Watch(app); }
    MiniWatchForm& mini() { return watch().MiniWatch(); }
    QWidget* alarmWindow() { return app.session().ExistingAlarm(); }

    // A control of one of the windows, by name.
    template <typename Control = QLabel>
    static Control* In(QWidget* window, const char* name) {
        // Searches all descendants by type and object name, and gives null for a missing window or
        // control.
        return window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
    }
    static QString Text(QLabel* label) { return label ? label->text() : QStringLiteral("<none>"); }
    QLabel* OnWatch(const char* name) { return In(&watch(), name); }
    QString WatchText(const char* name) {
        QLabel* label = OnWatch(name);
        // Puts the missing name into the compared text, so a failed expectation tells which label
        // was not found.
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    bool ShownOnWatch(const char* name) {
        QLabel* label = OnWatch(name);
        return label != nullptr && label->isVisible();
    }
    void DoubleClick(QWidget* widget) {
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(widget, nullptr);
        QTest::mouseDClick(widget, Qt::LeftButton);
    }

    TempFolder folder;
    ManualClock clock;
    LocaleFormats formats;
    RecordingSounds sounds;
    RecordingWindows windows;
    StandInCounters counters;
    testing::TestServices services;
    // Built from the members above it. Members are initialised in order of declaration, so this
    // must stay below them and above app.
    Program program{{clock, formats, services.boxes, windows, sounds, services.links, counters}};
    App app;
    QDateTime start;
};

}  // namespace wendmark::testing
