// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Sessions in the hour that the change back from daylight saving repeats:
// the log-in line carries no offset, so the start's true moment has to
// reach the session end another way.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/common/MessageCatalogue.h"
#include "core/common/NumberText.h"
#include "core/log/LogFormat.h"
#include "e2e/QuietSupport.h"

namespace wendmark::e2e {
namespace {

struct RepeatedHourCase {
    const char* name;
    const char* zone;
    const char* startUtc;
    const char* endUtc;
    qint32 seconds;
    bool forgetStart = false;  // the note of the start's moment is lost
};

class RepeatedHourE2e : public QuietRun, public ::testing::WithParamInterface<RepeatedHourCase> {
  protected:
    Finished RunAt(const QStringList& arguments, const char* utc) {
        const qint64 epoch =
            QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toSecsSinceEpoch();
        QProcessEnvironment environment = NoDisplayEnvironment(QStringLiteral("@%1").arg(epoch));
        // Seconds since the epoch name one moment, whichever occurrence.
        environment.insert(QStringLiteral("FAKETIME_FMT"), QStringLiteral("%s"));
        environment.insert(QStringLiteral("TZ"), QString::fromLatin1(GetParam().zone));
        return RunIn(environment, arguments);
    }
};

TEST_P(RepeatedHourE2e, ChargesTheTimeThatReallyPassed) {
    const RepeatedHourCase& c = GetParam();
    Configure();
    const Finished start = RunAt({QStringLiteral("/s")}, c.startUtc);
    ASSERT_EQ(start.status, 0) << start.errors.toStdString();
    if (c.forgetStart) {
        // As after a restart of the machine, or an end run by another user.
        const QDir runtime(Environment().value(QStringLiteral("WENDMARK_RUNTIME_DIR")));
        const QStringList notes = runtime.entryList({QStringLiteral("start-*")}, QDir::Files);
        ASSERT_EQ(notes.size(), 1);
        ASSERT_TRUE(QFile::remove(runtime.filePath(notes.first())));
    }
    const Finished end = RunAt({QStringLiteral("/e")}, c.endUtc);
    ASSERT_EQ(end.status, 0) << end.errors.toStdString();

    const QStringList block = LogLines().mid(6);
    ASSERT_GE(block.size(), 3) << LogLines().join(QLatin1Char('|')).toStdString();
    // The clock runs on while each process starts: a few seconds more are
    // the machine's, not the program's.
    const QString expected =
        Message(27) + QStringLiteral(" = ") + FormatDuration(messages, c.seconds);
    EXPECT_TRUE(block[2].startsWith(expected))
        << block[2].toStdString() << " instead of " << expected.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BothOccurrences, RepeatedHourE2e,
    ::testing::Values(
        // Berlin goes back from 03:00 CEST to 02:00 CET on 25 October 2026.
        RepeatedHourCase{"BerlinBothInTheSecond", "Europe/Berlin", "2026-10-25T01:10:00Z",
                         "2026-10-25T01:40:00Z", 30 * 60},
        RepeatedHourCase{"BerlinBothInTheFirst", "Europe/Berlin", "2026-10-25T00:10:00Z",
                         "2026-10-25T00:40:00Z", 30 * 60},
        RepeatedHourCase{"BerlinFromTheFirstToTheSecond", "Europe/Berlin", "2026-10-25T00:10:00Z",
                         "2026-10-25T01:40:00Z", 90 * 60},
        RepeatedHourCase{"BerlinUnknownStartTakesTheShortestSpan", "Europe/Berlin",
                         "2026-10-25T01:10:00Z", "2026-10-25T01:40:00Z", 30 * 60, true},
        // New York goes back from 02:00 EDT to 01:00 EST on 1 November 2026.
        RepeatedHourCase{"NewYorkBothInTheSecond", "America/New_York", "2026-11-01T06:10:00Z",
                         "2026-11-01T06:40:00Z", 30 * 60},
        RepeatedHourCase{"NewYorkFromTheFirstToTheSecond", "America/New_York",
                         "2026-11-01T05:10:00Z", "2026-11-01T06:40:00Z", 90 * 60}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wendmark::e2e
