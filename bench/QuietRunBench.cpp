// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Whole runs as a dialer's script or a user's shell starts them, without a
// display, against bare programs built beside this one, in rotated rounds:
// - quiet /s and /e against a bare QCoreApplication program that appends
//   and syncs a line (and a bare C++ one), and against an earlier build
//   when WENDMARK_BENCH_EARLIER names its folder;
// - /s and /e on a log of 1,000,000 sessions against a log that holds only
//   its header, in the C locale, in French and in Russian;
// - --csv of 1,000,000 sessions against the single C pass and cat;
// - the system calls of a quiet /s and /e against the bare programs'
//   (strace counts them);
// - the windowed program's start to the first paint of its main window
//   against a bare widget's.
// The runtime folders are made in XDG_RUNTIME_DIR when it is set.
// Each reports its median time and peak memory, and their ratios to the
// baseline (the first contender).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "BenchLog.h"
#include "BenchRun.h"
#include "Spawn.h"
#include "core/common/MessageCatalogue.h"
#include "core/config/Settings.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

extern char** environ;

namespace wendmark {
namespace {

const std::string kBin = WENDMARK_BIN_DIR;
const std::string kBench = WENDMARK_BENCH_DIR;

// The environment of a script without a desktop, in scratch folders.
std::vector<std::string> QuietEnvironment(const QString& home, const QString& runtime,
                                          const std::string& locale = "C") {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("LC_", 0) != 0 &&
            text.rfind("LANG=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back("LC_ALL=" + locale);
    environment.push_back("WENDMARK_HOME=" + home.toStdString());
    environment.push_back("WENDMARK_RUNTIME_DIR=" + runtime.toStdString());
    // A headless machine: no sound server to reach.
    environment.push_back("PULSE_SERVER=unix:" + runtime.toStdString() + "/no-server");
    return environment;
}

// A configured program folder: the shipped catalogue, the settings of a
// quiet session (nothing shown) and its window settings.
bool PrepareHome(const QString& home) {
    const QString bin = QString::fromStdString(kBin);
    for (const QString& name :
         QDir(bin).entryList({QStringLiteral("*.asc"), QStringLiteral("*.wav")})) {
        QFile::copy(bin + QLatin1Char('/') + name, home + QLatin1Char('/') + name);
    }
    const CatalogueLoad catalogue = LoadMessageCatalogue(home + QStringLiteral("/wmk102.asc"));
    if (catalogue.problem != CatalogueProblem::None) {
        return false;
    }
    const QString settingsPath = home + QStringLiteral("/wendmark.cfg");
    QFile ini(home + QStringLiteral("/wendmark.ini"));
    if (!ini.open(QIODevice::WriteOnly)) {
        return false;
    }
    ini.write("[Config]\r\nFile=" + settingsPath.toUtf8() + "\r\n");
    ini.close();
    SettingsRecord settings;
    ResetSettings(settings, home);
    settings.ShowWatch = 0;
    settings.AlarmEnabled = 0;
    settings.StartMessage = 0;
    settings.EndMessage = 0;
    settings.LogFilePath = home + QStringLiteral("/wendmark.log");
    return WriteSettingsFile(settings, settingsPath,
                             SettingsContext{catalogue.catalogue, QStringLiteral(":"), home});
}

// Where the runtime folders are made: in XDG_RUNTIME_DIR when it is set,
// a memory file system on a desktop, so that what is kept there costs no
// disk writes, as for the user; else in the temporary folder, as for a
// dialer's script without a session.
QString RuntimeTemplate() {
    const QString parent = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (parent.isEmpty() ? QDir::tempPath() : parent) +
           QStringLiteral("/quiet_run_bench-XXXXXX");
}

// A private runtime folder, as the registry wants it.
void MakePrivate(const QTemporaryDir& dir) {
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A configured program folder and a private runtime folder: where each
// whole run of a benchmark happens.
struct RunFolders {
    RunFolders() {
        MakePrivate(runtime);
        ready = PrepareHome(home.path());
    }
    std::vector<std::string> Environment() const {
        return QuietEnvironment(home.path(), runtime.path());
    }
    QTemporaryDir home;
    QTemporaryDir runtime{RuntimeTemplate()};
    bool ready = false;
};

// A quiet /s, timed, followed by its /e, whose turn goes into `ends`.
Contender StartThenEnd(const std::string& name, const std::vector<std::string>& env,
                       std::vector<Turn>* ends, const std::string& bin = kBin) {
    return {name,
            [env, ends, program = bin + "/wendmark"] {
                const Turn start = ProcessTurn({program, "/s"}, env);
                ends->push_back(ProcessTurn({program, "/e"}, env));
                return ends->back().ms < 0 ? Turn{} : start;
            },
            {},
            {}};
}

// The medians of turns: time and peak memory.
Turn MedianTurn(const std::vector<Turn>& turns) {
    std::vector<double> ms;
    std::vector<double> mib;
    for (const Turn& turn : turns) {
        ms.push_back(turn.ms);
        mib.push_back(turn.peakMiB);
    }
    return Turn{Median(ms), Median(mib)};
}

void ReportEnds(benchmark::State& state, const std::string& name, const std::vector<Turn>& ends,
                const Turn& baseline) {
    const Turn median = MedianTurn(ends);
    state.counters[name + "_ms"] = median.ms;
    state.counters[name + "_MiB"] = median.peakMiB;
    state.counters[name + "_x"] = median.ms / baseline.ms;
    state.counters[name + "_MiB_x"] = median.peakMiB / baseline.peakMiB;
}

void BM_QuietRunsAgainstBarePrograms(benchmark::State& state) {
    const RunFolders folders;
    if (!folders.ready) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    const std::vector<std::string> env = folders.Environment();
    const std::string line = folders.home.path().toStdString() + "/bare.log";
    std::vector<Turn> ends;
    std::vector<Contender> contenders = {
        {"bare_qt",
         [&] {
             return ProcessTurn({kBench + "/bare_quiet_run", line}, env);
         },
         {},
         {}},
        {"bare_cpp",
         [&] {
             return ProcessTurn({kBench + "/bare_line", line}, env);
         },
         {},
         {}},
        StartThenEnd("start", env, &ends),
    };
    // An earlier build of the program, to weigh a change against in the
    // same rounds: WENDMARK_BENCH_EARLIER names its build folder.
    std::vector<Turn> earlierEnds;
    const std::string earlier = qEnvironmentVariable("WENDMARK_BENCH_EARLIER").toStdString();
    if (!earlier.empty()) {
        contenders.push_back(
            {"earlier_bare_qt",
             [&] {
                 return ProcessTurn({earlier + "/bench/bare_quiet_run", line}, env);
             },
             {},
             {}});
        contenders.push_back(StartThenEnd("earlier_start", env, &earlierEnds, earlier + "/bin"));
    }
    if (RunRotated(state, contenders)) {
        const Contender& bare = contenders.front();
        const Turn baseline{Median(bare.ms), Median(bare.peakMiB)};
        ReportEnds(state, "end", ends, baseline);
        if (!earlierEnds.empty()) {
            ReportEnds(state, "earlier_end", earlierEnds, baseline);
        }
    }
}

// The system calls of a quiet /s and /e against those of the bare
// programs, each counted in every round, the rounds' medians compared.
void BM_QuietSystemCallsAgainstBarePrograms(benchmark::State& state) {
    const RunFolders folders;
    if (!folders.ready) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    const std::vector<std::string> env = folders.Environment();
    // A container or a hardened kernel may forbid tracing.
    if (SystemCalls({"/bin/true"}, env) < 0) {
        SkipForLack(state, "strace is missing or may not trace here");
        return;
    }
    const std::string line = folders.home.path().toStdString() + "/bare.log";
    const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
        {"bare_qt", {kBench + "/bare_quiet_run", line}},
        {"bare_cpp", {kBench + "/bare_line", line}},
        {"start", {kBin + "/wendmark", "/s"}},
        {"end", {kBin + "/wendmark", "/e"}},
    };
    std::vector<std::vector<double>> counts(runs.size());
    for (auto _ : state) {
        // In order: each end closes the start before it.
        for (size_t run = 0; run < runs.size(); ++run) {
            const double calls = SystemCalls(runs[run].second, env);
            if (calls < 0) {
                state.SkipWithError((runs[run].first + " could not be counted").c_str());
                return;
            }
            counts[run].push_back(calls);
        }
    }
    const double baseline = Median(counts.front());
    for (size_t run = 0; run < runs.size(); ++run) {
        const double calls = Median(counts[run]);
        state.counters[runs[run].first + "_calls"] = calls;
        if (run > 0) {
            state.counters[runs[run].first + "_calls_x"] = calls / baseline;
        }
    }
}

// The windowed program from its start to the first paint of its main
// window, against a bare QWidget with a label, both on the offscreen
// platform.
void BM_MainWindowFirstPaintAgainstBareWidget(benchmark::State& state) {
    const RunFolders folders;
    if (!folders.ready) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    std::vector<std::string> env = folders.Environment();
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<Contender> contenders = {
        {"bare_widget", [&] { return ProcessTurn({kBench + "/bare_widget"}, env); }, {}, {}},
        {"main_window", [&] { return ProcessTurn({kBench + "/first_paint"}, env); }, {}, {}},
    };
    RunRotated(state, contenders);
}

// /s and /e on a long log and on a header-only one, in one locale.
void BM_QuietRunsOnLongLog(benchmark::State& state, const char* locale) {
    QTemporaryDir shortHome;
    QTemporaryDir longHome;
    QTemporaryDir runtime{RuntimeTemplate()};
    MakePrivate(runtime);
    const MessageCatalogue messages = ShippedCatalogue();
    const LocaleFormats formats{QLocale(QString::fromLatin1(locale))};
    if (!PrepareHome(shortHome.path()) || !PrepareHome(longHome.path()) ||
        !ReplaceFileDurably(shortHome.path() + QStringLiteral("/wendmark.log"),
                            LogOfSessions(0, messages, formats)) ||
        !ReplaceFileDurably(longHome.path() + QStringLiteral("/wendmark.log"),
                            LogOfSessions(int(state.range(0)), messages, formats))) {
        state.SkipWithError("cannot prepare the program folders");
        return;
    }
    const std::string localeName =
        std::string(locale) + (std::string(locale) == "C" ? "" : ".UTF-8");
    std::vector<Turn> shortEnds;
    std::vector<Turn> longEnds;
    std::vector<Contender> contenders = {
        StartThenEnd("header_only_start",
                     QuietEnvironment(shortHome.path(), runtime.path(), localeName), &shortEnds),
        StartThenEnd("sessions_start",
                     QuietEnvironment(longHome.path(), runtime.path(), localeName), &longEnds),
    };
    if (RunRotated(state, contenders)) {
        const Turn shortEnd = MedianTurn(shortEnds);
        ReportEnds(state, "header_only_end", shortEnds, shortEnd);
        ReportEnds(state, "sessions_end", longEnds, shortEnd);
    }
}

void BM_CsvAgainstCPass(benchmark::State& state) {
    QTemporaryDir home;
    QTemporaryDir runtime{RuntimeTemplate()};
    MakePrivate(runtime);
    const MessageCatalogue messages = ShippedCatalogue();
    const LocaleFormats formats{QLocale::c()};
    const QString log = home.path() + QStringLiteral("/wendmark.log");
    if (!PrepareHome(home.path()) ||
        !ReplaceFileDurably(log, LogOfSessions(int(state.range(0)), messages, formats))) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    const std::vector<std::string> env = QuietEnvironment(home.path(), runtime.path());
    const std::string path = log.toStdString();
    std::vector<Contender> contenders = {
        {"c_pass",
         [&] {
             return ProcessTurn({kBench + "/bare_parse", path}, env);
         },
         {},
         {}},
        {"cat",
         [&] {
             return ProcessTurn({"/bin/cat", path}, env);
         },
         {},
         {}},
        {"csv",
         [&] {
             return ProcessTurn({kBin + "/wendmark", "--csv", path}, env);
         },
         {},
         {}},
    };
    RunRotated(state, contenders);
}

BENCHMARK(BM_QuietRunsAgainstBarePrograms)->Iterations(Rounds(60))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuietSystemCallsAgainstBarePrograms)
    ->Iterations(Rounds(9))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowFirstPaintAgainstBareWidget)
    ->Iterations(Rounds(21))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietRunsOnLongLog, C, "C")
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(15))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietRunsOnLongLog, fr_FR, "fr_FR")
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(15))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QuietRunsOnLongLog, ru_RU, "ru_RU")
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(15))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvAgainstCPass)
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark
