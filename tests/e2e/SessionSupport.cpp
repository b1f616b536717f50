// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "e2e/SessionSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "core/common/Messages.h"
#include "core/config/Settings.h"
#include "core/platform/TextFile.h"
#include "support/ShippedCatalogue.h"

namespace wendmark::e2e {

// Runs the program as a child process on a prepared home folder and judges it from outside, by its
// log, its exit code and its window titles. Configure comes before a start, since it writes the
// settings the new process is to find. The waiting methods poll every 100 ms up to a deadline and
// read the log or window list afresh each time, so they hold no state between calls. The simulated
// link is one state file, whose path goes to the program through the environment.
SessionProcessTest::SessionProcessTest() : messages(ShippedCatalogue()) {}

void SessionProcessTest::Configure(const std::function<void(SettingsRecord&)>& change) {
    const QString settingsPath = HomeFile(QStringLiteral("wendmark.cfg"));
    WriteHomeFile(QStringLiteral("wendmark.ini"),
                  "[Config]\r\nFile=" + settingsPath.toUtf8() + "\r\n");
    SettingsRecord settings;
    ResetSettings(settings, Home());
    settings.LogFilePath = LogPath();
    settings.UnitPrice = QStringLiteral("0.15");
    settings.BandAStart = QStringLiteral("8:00");
    settings.BandBStart = QStringLiteral("18:00");
    // At 0.15 a unit, 90 seconds make 40 units or 6.00 an hour, and 180 seconds make 20 units or
    // 3.00.
    settings.BandASecondsPerUnit = QStringLiteral("90");
    settings.BandBSecondsPerUnit = QStringLiteral("180");
    settings.ShowWatch = 0;
    settings.AlarmEnabled = 0;
    settings.StartMessage = 0;
    settings.EndMessage = 0;
    settings.MessageSeconds = 30;
    // Runs after the defaults, so a test's change wins over them, and before the write, so it
    // reaches the file.
    if (change) {
        change(settings);
    }
    const SettingsContext context{messages, QStringLiteral(":"), Home()};
    ASSERT_TRUE(WriteSettingsFile(settings, settingsPath, context));
}

QStringList SessionProcessTest::LogLines() const {
    QStringList lines;
    static_cast<void>(ReadTextLines(LogPath(), &lines));  // none there reads as empty
    return lines;
}

bool SessionProcessTest::RunToEnd(const QStringList& arguments, const QString& fakeTime,
                                  int* exitCode) {
    QProcess& run = Start(arguments, StoppedAt(fakeTime));
    if (!WaitForExit(run)) {
        return false;
    }
    // A crash has no meaningful exit code and is reported as -1; the result is still true, because
    // the process did end.
    if (exitCode != nullptr) {
        *exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }
    return true;
}

int SessionProcessTest::CountLinesBeginningWith(const QString& begin) const {
    int count = 0;
    for (const QString& line : LogLines()) {
        count += line.startsWith(begin) ? 1 : 0;
    }
    return count;
}

bool SessionProcessTest::WaitForTotals(int count) const {
    QDeadlineTimer deadline(kPatienceMs);
    while (CountLinesBeginningWith(messages[kMsgTotal]) < count && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    // The loop stops at `count` or more, so a surplus has to be caught here: with 1 wanted and 2
    // logged, it ends at once and this gives false.
    return CountLinesBeginningWith(messages[kMsgTotal]) == count;
}

bool SessionProcessTest::WaitForLogLine(const QString& begin, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A line logged before the call counts too, so waiting for a second such line takes a
        // count instead.
        if (CountLinesBeginningWith(begin) > 0) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

void SimulatedLinkRun::UseSimulatedLink(const QByteArray& state) {
    SetLink(state);
    qputenv("WENDMARK_RAS_SIM", linkFile.toUtf8());
}

void SimulatedLinkRun::TearDown() {
    // The variable is set in the test process itself and would otherwise carry over to later tests
    // there.
    qunsetenv("WENDMARK_RAS_SIM");
}

void SimulatedLinkRun::SetLink(const QByteArray& state) const {
    QFile file(linkFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(state + "\n");
}

QByteArray SimulatedLinkRun::Link() const {
    QFile file(linkFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

qint64 SessionProcessTest::TimerPid() {
    QString output;
    Ctl({QStringLiteral("list")}, &output);
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Everything after the first tab is the title, so "4711", a tab and the title give 4711.
        if (line.section(QLatin1Char('\t'), 1) == TimerTitle()) {
            return line.section(QLatin1Char('\t'), 0, 0).toLongLong();
        }
    }
    return 0;
}

qint64 SessionProcessTest::WaitForTimerPidOtherThan(qint64 old) {
    QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        const qint64 pid = TimerPid();
        if (pid != 0 && pid != old) {
            return pid;
        }
        QThread::msleep(100);
    }
    return 0;
}

}  // namespace wendmark::e2e
