// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "core/common/MessageCatalogue.h"
#include "core/common/SettingsRecord.h"
#include "e2e/E2eSupport.h"

namespace wendmark::e2e {

inline const QStringList kStart = {QStringLiteral("/s")};
inline const QStringList kEnd = {QStringLiteral("/e")};

// 2026-12-15 is a Tuesday.
inline const QString kTuesdayStart = QStringLiteral("@2026-12-15 17:30:00");
inline const QString kTuesdayEnd = QStringLiteral("@2026-12-15 18:30:00");

// A configured program folder for whole sessions: the rates of the
// standard example (band A 8:00 to 18:00 at 6.00 an hour, band B at 3.00,
// 0.15 a unit), everything shown switched off unless a test says otherwise.
class SessionProcessTest : public ProcessTest {
  protected:
    SessionProcessTest();

    void Configure(const std::function<void(SettingsRecord&)>& change = {});
    QString LogPath() const { return HomeFile(QStringLiteral("wendmark.log")); }
    QStringList LogLines() const;
    // Runs wendmark to its end, its clock stopped at `fakeTime`
    // (StoppedAt); false when it did not end in time.
    bool RunToEnd(const QStringList& arguments, const QString& fakeTime = {},
                  int* exitCode = nullptr);
    // Waits until the log holds a line that begins with the text.
    bool WaitForLogLine(const QString& begin, int timeoutMs = kPatienceMs) const;
    int CountLinesBeginningWith(const QString& begin) const;
    // Waits until the log holds `count` session totals; false when it
    // holds another number then.
    bool WaitForTotals(int count) const;
    QString TimerTitle() const { return messages[1] + QStringLiteral(" ") + messages[3]; }
    QString Message(int number) const { return messages[number]; }
    // The pid of the process that shows (or stands in for) the timer window;
    // 0 when none does.
    qint64 TimerPid();
    // Waits for a timer window of another process than `old`; 0 when none
    // came in time.
    qint64 WaitForTimerPidOtherThan(qint64 old);

    MessageCatalogue messages;
};

// Sessions on the simulated link of a state file, which the tests switch.
class SimulatedLinkRun : public SessionProcessTest {
  protected:
    void UseSimulatedLink(const QByteArray& state);
    void TearDown() override;
    void SetLink(const QByteArray& state) const;
    QByteArray Link() const;

    QString linkFile = HomeFile(QStringLiteral("link.state"));
};

}  // namespace wendmark::e2e
