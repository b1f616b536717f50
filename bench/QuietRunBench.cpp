// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Whole quiet runs as a dialer's script starts them, without a display,
// against the bare programs built beside this one. The programs take their
// turns in every round, in an order that rotates, so that a machine busy
// for a moment weighs on all of them alike; each reports its median and its
// minimum, and the quiet runs their ratios to the bare programs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/common/MessageCatalogue.h"
#include "core/config/Settings.h"

extern char** environ;

namespace wendmark {
namespace {

struct Contender {
    std::vector<std::string> command;
    std::vector<double> ms;
};

// The environment of a script without a desktop, in scratch folders.
std::vector<std::string> QuietEnvironment(const QString& home, const QString& runtime) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            text.rfind("QT_QPA_PLATFORM=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back("WENDMARK_HOME=" + home.toStdString());
    environment.push_back("WENDMARK_RUNTIME_DIR=" + runtime.toStdString());
    // A headless machine: no sound server to reach.
    environment.push_back("PULSE_SERVER=unix:" + runtime.toStdString() + "/no-server");
    return environment;
}

double RunOnce(const std::vector<std::string>& command, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Minimum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// A configured program folder: the shipped catalogue, the settings of a
// quiet session (nothing shown) and its window settings.
bool PrepareHome(const QString& home) {
    const QString bin = QStringLiteral(WENDMARK_BIN_DIR);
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
    return WriteSettingsFile(settings, settingsPath,
                             SettingsContext{catalogue.catalogue, QStringLiteral(":"), home});
}

void BM_QuietRunsAgainstBarePrograms(benchmark::State& state) {
    QTemporaryDir home;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!PrepareHome(home.path())) {
        state.SkipWithError("cannot prepare the program folder");
        return;
    }
    const std::vector<std::string> env = QuietEnvironment(home.path(), runtime.path());
    const std::string bin = WENDMARK_BIN_DIR;
    const std::string bench = WENDMARK_BENCH_DIR;
    const std::string line = home.path().toStdString() + "/bare.log";
    // The session start and end keep their order within a round; the
    // round's order of the three turns rotates.
    std::vector<double> starts;
    std::vector<double> ends;
    Contender bareQt{{bench + "/bare_quiet_run", line}, {}};
    Contender bareCpp{{bench + "/bare_line", line}, {}};
    const std::vector<std::string> start = {bin + "/wendmark", "/s"};
    const std::vector<std::string> end = {bin + "/wendmark", "/e"};
    int round = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 3; ++turn) {
            switch ((turn + round) % 3) {
                case 0:
                    starts.push_back(RunOnce(start, env));
                    ends.push_back(RunOnce(end, env));
                    break;
                case 1:
                    bareQt.ms.push_back(RunOnce(bareQt.command, env));
                    break;
                default:
                    bareCpp.ms.push_back(RunOnce(bareCpp.command, env));
                    break;
            }
        }
        ++round;
    }
    for (const std::vector<double>* times : {&starts, &ends, &bareQt.ms, &bareCpp.ms}) {
        if (std::count(times->begin(), times->end(), -1.0) > 0) {
            state.SkipWithError("a run failed");
            return;
        }
    }
    const double qtMedian = Median(bareQt.ms);
    const double cppMedian = Median(bareCpp.ms);
    state.counters["start_median_ms"] = Median(starts);
    state.counters["start_min_ms"] = Minimum(starts);
    state.counters["end_median_ms"] = Median(ends);
    state.counters["end_min_ms"] = Minimum(ends);
    state.counters["bare_qt_median_ms"] = qtMedian;
    state.counters["bare_qt_min_ms"] = Minimum(bareQt.ms);
    state.counters["bare_cpp_median_ms"] = cppMedian;
    state.counters["bare_cpp_min_ms"] = Minimum(bareCpp.ms);
    state.counters["start_x_bare_qt"] = Median(starts) / qtMedian;
    state.counters["end_x_bare_qt"] = Median(ends) / qtMedian;
    state.counters["start_x_bare_cpp"] = Median(starts) / cppMedian;
    state.counters["end_x_bare_cpp"] = Median(ends) / cppMedian;
}

BENCHMARK(BM_QuietRunsAgainstBarePrograms)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
