// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Every reader of the log on logs of 100,000 and 1,000,000 sessions (the
// last 239 MB), each against the single C pass over the same file in the
// same rounds: its time and the memory it adds as ratios to that floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <map>

#include "BareParse.h"
#include "BenchLog.h"
#include "BenchRun.h"
#include "InProcess.h"
#include "core/common/MessageCatalogue.h"
#include "core/log/CsvExport.h"
#include "core/log/LogStatistics.h"
#include "core/log/SessionBlocks.h"
#include "core/log/StatisticsChart.h"
#include "core/log/ViewerText.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/MappedFile.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

// Both log sizes share one folder, one set of C-locale formats and one catalogue. The folder and
// the logs in it are removed with the fixture.
struct Fixture {
    Fixture() : formats(QLocale::c()), messages(ShippedCatalogue()) {}
    QString Log(int sessions) {
        const QString path = dir.path() + QStringLiteral("/log%1.log").arg(sessions);
        // The map remembers which sizes have been asked for, so a log is generated once and then
        // reused by each round: 100000 gives /log100000.log, and a second call only returns its
        // path.
        if (!made.count(sessions)) {
            made[sessions] = ReplaceFileDurably(path, LogOfSessions(sessions, messages, formats));
        }
        return path;
    }
    QTemporaryDir dir;
    LocaleFormats formats;
    MessageCatalogue messages;
    std::map<int, bool> made;
};

Fixture& Shared() {
    // Made at the first call, which comes from a running benchmark, so registering the measures
    // creates no folder. It lives until the program exits, and references to it may be kept.
    static Fixture fixture;
    return fixture;
}

// The floor: maps the file and parses it in one go. It returns false when no session was found, so
// that a pass over nothing is not taken for a very fast one.
bool CPass(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        return false;
    }
    const auto size = size_t(status.st_size);
    // The mapping outlives the descriptor, which can be closed at once. An empty file ends here
    // too, since mmap refuses a length of zero.
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) {
        return false;
    }
    BareTotals totals{};
    BareParseLog(static_cast<const char*>(data), size, &kBareEnglishLabels, &totals);
    // Only the session count is used below; this keeps the work behind the other totals from being
    // optimised away.
    benchmark::DoNotOptimize(totals);
    ::munmap(data, size);
    return totals.sessions > 0;
}

// What each reader does when a user asks for it, from the file on.
std::vector<Contender> Readers(const QString& path) {
    // The contenders run after this function has returned. They therefore copy its locals (path,
    // load and the contexts) and take by reference only the fixture, which stays. The inner
    // lambdas may capture by reference because InProcessTurn calls them before it returns.
    Fixture& f = Shared();
    const RecordContext records{f.messages, f.formats, QStringLiteral(":")};
    const StatisticsContext statistics{f.messages, f.formats, QStringLiteral("Dollars"),
                                       QDate(2026, 12, 15)};
    // Called inside the timed work, so a reader that uses it pays for its own load in each round.
    auto load = [path](LogText* log) { return LogText::Load(path, log, nullptr); };
    return {
        {"c_pass", [path] { return InProcessTurn([&] { return CPass(path); }); }, {}, {}},
        {"csv",
         [=, &f] {
             return InProcessTurn([&] {
                 // Freed before InProcessTurn reads the peak, but that is a high-water mark, so
                 // the log's memory still counts. The same holds for the readers below.
                 LogText log;
                 if (!load(&log)) {
                     return false;
                 }
                 // As --csv writes it: through a buffer to its output.
                 qsizetype written = 0;
                 // The sink counts the bytes and drops them, so no output file or pipe is part of
                 // the time. An export that wrote nothing fails the turn, which InProcessTurn
                 // reports as -1 ms.
                 const bool ok = WriteSessionsCsv(log, records, [&written](QByteArrayView piece) {
                     written += piece.size();
                     return true;
                 });
                 return ok && written > 0;
             });
         },
         {},
         {}},
        {"statistics",
         [=, &f] {
             return InProcessTurn([&] {
                 LogText log;
                 return load(&log) &&
                        !ComputeStatistics(log, statistics, StatisticsRange{}).text.isEmpty();
             });
         },
         {},
         {}},
        {"first_date",
         [=, &f] {
             return InProcessTurn([&] {
                 LogText log;
                 return load(&log) && !FirstSessionDate(log, statistics).isEmpty();
             });
         },
         {},
         {}},
        {"chart",
         [=, &f] {
             return InProcessTurn([&] {
                 LogText log;
                 if (!load(&log)) {
                     return false;
                 }
                 const ChartData chart =
                     ChartOfLog(log, records, QDate(2016, 1, 1), QDate(2026, 12, 15));
                 return !chart.bars.empty();
             });
         },
         {},
         {}},
        {"history_list",
         [=, &f] {
             return InProcessTurn([&] {
                 LogText log;
                 if (!load(&log)) {
                     return false;
                 }
                 // As the list shows it: the blocks found, a screenful of
                 // entries made.
                 const SessionHistoryText history(f.messages, std::move(log));
                 qsizetype shown = 0;
                 for (qsizetype row = 0; row < 30; ++row) {
                     shown += history.Entry(SessionHistoryText::ListKind::Sessions, row).size();
                 }
                 return shown > 0;
             });
         },
         {},
         {}},
        {"viewer_first_screen",
         [=, &f] {
             return InProcessTurn([&] {
                 // The one reader besides the C pass that loads no LogText: it works on the mapped
                 // file directly.
                 const std::shared_ptr<const MappedFile> file = MappedFile::Open(path, nullptr);
                 if (!file) {
                     return false;
                 }
                 const ViewerText viewer(file, f.messages);
                 qsizetype shown = 0;
                 // Adding up the lengths uses each line's text, and a sum of 0 fails the turn.
                 for (qsizetype line = 0; line < 60; ++line) {
                     shown += viewer.Line(line).size();
                 }
                 return shown > 0;
             });
         },
         {},
         {}},
    };
}

void BM_LogReaders(benchmark::State& state) {
    // The log is written here, before the first turn, so generating it is in no contender's time.
    const QString path = Shared().Log(int(state.range(0)));
    std::vector<Contender> contenders = Readers(path);
    RunRotated(state, contenders);
}

// Gives two runs of 5 rounds, one for each size. In a smoke run it is one run on 100 sessions, and
// Rounds also gives 1, so the later Iterations call does not undo the one made by Sessions.
BENCHMARK(BM_LogReaders)
    ->Apply(Sessions<100000, 1000000>)
    ->Iterations(Rounds(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark
