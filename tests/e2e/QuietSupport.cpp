// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "e2e/QuietSupport.h"

#include <QElapsedTimer>
#include <QProcess>

namespace wendmark::e2e {

// Prepares environments without a display and runs the program in them, either to its end or left
// running. RunIn turns a finished process into a Finished, while StartWithoutDisplay keeps the
// process in started_, which owns it for the rest of the test.
QProcessEnvironment QuietRun::NoDisplayEnvironment(const QString& fakeTime) {
    QProcessEnvironment environment = Environment();
    if (!fakeTime.isEmpty()) {
        UseFakeClock(environment, StoppedAt(fakeTime));
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    return environment;
}

Finished QuietRun::RunIn(const QProcessEnvironment& environment, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(Home());
    const QString binary = BinDir() + QStringLiteral("/wendmark");
    QElapsedTimer clock;
    clock.start();
    process.start(binary, arguments);
    Finished finished;
    // Also false when the program could not be started. The untouched Finished then reports -1 and
    // no errors.
    if (!process.waitForFinished(kPatienceMs)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    finished.elapsedMs = clock.elapsed();
    finished.errors = QString::fromLocal8Bit(process.readAllStandardError());
    // After a crash the exit code means nothing, so status stays -1, though the error text is
    // kept.
    if (process.exitStatus() == QProcess::NormalExit) {
        finished.status = process.exitCode();
    }
    return finished;
}

QProcess& QuietRun::StartWithoutDisplay(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(NoDisplayEnvironment());
    process->setWorkingDirectory(Home());
    // Nobody reads this process's output, so it goes straight to the test's own.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(BinDir() + QStringLiteral("/wendmark"), arguments);
    process->waitForStarted(kPatienceMs);
    started_.push_back(std::move(process));
    // The vector holds pointers, so this reference stays valid when later starts make it grow.
    return *started_.back();
}

}  // namespace wendmark::e2e
