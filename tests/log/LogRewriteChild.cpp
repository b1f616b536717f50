// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Rewrites the log named by its argument over and over, switching between
// the two large logs, until it is killed.
#include <QCoreApplication>

#include "core/log/SessionLog.h"
#include "log/RewriteContents.h"
#include "log/TestProgram.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    wendmark::testing::TestProgram test;
    test.program.settings.LogFilePath = QString::fromLocal8Bit(argv[1]);
    wendmark::SessionLog log(LogContextOf(test.program));
    const QStringList first = wendmark::testing::LargeLog('A');
    const QStringList second = wendmark::testing::LargeLog('B');
    for (;;) {
        const auto outcome = log.RewriteLog([&](QStringList& lines) {
            lines = lines.size() > 2 && lines.at(2) == first.at(2) ? second : first;
        });
        if (outcome != wendmark::LogOutcome::Done) {
            return 1;
        }
    }
}
