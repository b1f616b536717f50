// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

namespace wendmark {

// The top-level windows of the program's processes (and of the stand-in
// dialer), found by their exact titles.
class WindowLookup {
  public:
    virtual ~WindowLookup() = default;
    // True when a live process shows a window with this exact title.
    virtual bool WindowExists(const QString& title) = 0;
    // Activates the window and delivers the keys in order ("Alt+F4",
    // "Enter", "Esc", "Tab", "Alt+D", "B", "text:SOME TEXT"), each waited for
    // until it has been handled. False when no such window exists.
    [[nodiscard]] virtual bool SendKeys(const QString& title, const QStringList& keys) = 0;
    // True when another live process of this program is running.
    virtual bool AnotherInstanceRunning() = 0;
};

// The lookup of a run that looks for no window (a console command): it
// finds none.
class NoWindows final : public WindowLookup {
  public:
    bool WindowExists(const QString&) override { return false; }
    bool SendKeys(const QString&, const QStringList&) override { return false; }
    bool AnotherInstanceRunning() override { return false; }
};

}  // namespace wendmark
