// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "core/common/Program.h"
#include "core/platform/LocaleFormats.h"
#include "support/ManualClock.h"
#include "support/RecordingBoxes.h"

namespace wendmark::testing {

// A window lookup that a test points at a stand-in of its own, and away
// again; pointed at nothing it finds no window.
class StandInWindows final : public WindowLookup {
  public:
    bool WindowExists(const QString& title) override {
        return target != nullptr && target->WindowExists(title);
    }
    bool SendKeys(const QString& title, const QStringList& keys) override {
        return target != nullptr && target->SendKeys(title, keys);
    }
    bool AnotherInstanceRunning() override {
        return target != nullptr && target->AnotherInstanceRunning();
    }
    WindowLookup* target = nullptr;
};

// Another process shows one window, with this title.
class OneWindowShown final : public WindowLookup {
  public:
    explicit OneWindowShown(QString title) : title_(std::move(title)) {}
    bool WindowExists(const QString& title) override { return title == title_; }
    bool SendKeys(const QString&, const QStringList&) override { return false; }
    bool AnotherInstanceRunning() override { return true; }

  private:
    QString title_;
};

// Stand-ins for every service of the system: a clock the test moves (17:30
// on 15 December 2026 to begin with), the given locale's formats, boxes that
// record their texts, and no window, sound, link or link counter. A fixture that needs a
// service of its own builds its ProgramServices from these and that one.
struct TestServices {
    explicit TestServices(const QLocale& locale = QLocale::c()) : formats(locale) {}

    ProgramServices services() { return {clock, formats, boxes, windows, sounds, links, counters}; }

    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(17, 30))};
    LocaleFormats formats;
    RecordingBoxes boxes;
    StandInWindows windows;
    NoSound sounds;
    NoDialUpLinks links;
    NoLinkCounters counters;
};

}  // namespace wendmark::testing
