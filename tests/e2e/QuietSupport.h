// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "core/common/Messages.h"
#include "e2e/SessionSupport.h"

namespace wendmark::e2e {

// What a finished run left: its status (-1 when it crashed or did not end),
// what it said on standard error and how long it took.
struct Finished {
    int status = -1;
    QString errors;
    qint64 elapsedMs = 0;
};

// Runs of the program as a dialer's script runs it where no desktop is:
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset.
class QuietRun : public SessionProcessTest {
  protected:
    // For a run to its end: the clock stops at `fakeTime` (StoppedAt).
    QProcessEnvironment NoDisplayEnvironment(const QString& fakeTime = {});
    // Runs wendmark to its end in the environment given.
    Finished RunIn(const QProcessEnvironment& environment, const QStringList& arguments);
    Finished RunWithoutDisplay(const QStringList& arguments, const QString& fakeTime = {}) {
        return RunIn(NoDisplayEnvironment(fakeTime), arguments);
    }
    // Starts wendmark without a display and leaves it running; the test's
    // end stops it.
    QProcess& StartWithoutDisplay(const QStringList& arguments);
    // The lines a new log begins with, as the program writes them.
    QStringList LogHeaderLines() const {
        return {Message(kMsgProgramName) + QStringLiteral(" -  session log"),
                QString(),
                Message(138),
                QString(),
                Message(141),
                QString()};
    }

  private:
    std::vector<std::unique_ptr<QProcess>> started_;
};

}  // namespace wendmark::e2e
