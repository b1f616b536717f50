// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Writes the benchmarks' log of N sessions, with the long dates of a
// locale, to a file, for measurements with outside tools (hyperfine,
// /usr/bin/time, perf): make_bench_log SESSIONS LOCALE FILE
#include <QCoreApplication>

#include "BenchLog.h"
#include "core/common/MessageCatalogue.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        return 2;
    }
    const wendmark::LocaleFormats formats{QLocale(arguments.at(2))};
    const QByteArray log =
        wendmark::LogOfSessions(arguments.at(1).toInt(), wendmark::ShippedCatalogue(), formats);
    return wendmark::ReplaceFileDurably(arguments.at(3), log) ? 0 : 1;
}
