// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Session starts and ends whose dates are not ASCII (fr_FR, ru_RU), on a
// log of a million sessions against a log of its header only, and the
// one-time conversion of a Windows-1252 log to UTF-8 against a `cp` of the
// log. Each measure runs in a process of its own, so that its peak memory
// is its own; the runs are rotated and the medians compared, each with its
// baseline of the same run.
//
//   append_encoding_bench [sessions] [rounds] [appends|conversion]
//   append_encoding_bench convert FILE
//
// The second form converts one file as the measure does, for a look at
// its output or a run under perf.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "core/platform/Cp1252.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

MessageCatalogue BenchCatalogue() {
    MessageCatalogue messages;
    const std::pair<int, const char*> texts[] = {
        {1, "Wendmark"},       {12, "Logged off at "},
        {13, "Logged in at "}, {15, "sec"},
        {16, "min"},           {17, "hr"},
        {22, "and"},           {26, " on "},
        {27, "Duration"},      {28, "Phone charge"},
        {29, "Access charge"}, {44, "Title"},
        {45, "Comment"},       {134, "Total: "},
        {160, "Interrupted"},
    };
    for (const auto& [number, text] : texts) {
        messages.Set(number, QString::fromLatin1(text));
    }
    return messages;
}

// A log of `sessions` finished sessions in the locale's long dates, the
// last on `lastDay`, ten a day; the program's own encoding for it.
QByteArray LogOfSessions(const LocaleFormats& formats, qint64 sessions, const QDate& lastDay) {
    QByteArray bytes =
        EncodeText(QStringLiteral("Wendmark -  session log\r\n\r\n\r\n\r\n\r\n\r\n"));
    const qint64 days = (sessions + 9) / 10;
    QString text;
    for (qint64 day = days - 1; day >= 0; --day) {
        const QString date = formats.LongDate(lastDay.addDays(-day));
        const qint64 today = std::min<qint64>(10, sessions - (days - 1 - day) * 10);
        text.clear();
        for (qint64 i = 0; i < today; ++i) {
            text += QStringLiteral("Logged in at 10:00:00 on ") + date +
                    QStringLiteral("\r\nLogged off at 10:05:00 on ") + date +
                    QStringLiteral(
                        "\r\nDuration =  5 min\r\nPhone charge =  0.30 Dollars\r\n"
                        "Access charge =  0.09 Dollars\r\nTotal:  0.39 Dollars\r\n\r\n");
        }
        bytes += FitsWindows1252(text) ? EncodeWindows1252(text) : text.toUtf8();
    }
    return bytes;
}

// Wall time, the processor time of the process (without the waits for the
// disk that make the wall time of a flush noisy), and peak memory.
struct Measure {
    double ms = 0;
    double cpuMs = 0;
    long peakKiB = 0;
};

// Runs `work` in a child process: its wall time and its peak memory.
Measure InChild(const std::function<bool()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a measured run failed\n");
        std::exit(1);
    }
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return {std::chrono::duration<double, std::milli>(end - begin).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
}

Measure Median(std::vector<Measure> runs) {
    Measure median;
    std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a.ms < b.ms; });
    median.ms = runs[runs.size() / 2].ms;
    std::sort(runs.begin(), runs.end(), [](auto a, auto b) { return a.cpuMs < b.cpuMs; });
    median.cpuMs = runs[runs.size() / 2].cpuMs;
    for (const Measure& run : runs) {
        median.peakKiB = std::max(median.peakKiB, run.peakKiB);
    }
    return median;
}

// Runs the shell script on the two paths as its "$1" and "$2", as
// std::system would run a command line of them, with the paths never parsed
// by the shell: a folder with a blank or a quote stays one argument.
bool RunScript(const char* script, const QString& first, const QString& second) {
    const QByteArray one = QFile::encodeName(first);
    const QByteArray two = QFile::encodeName(second);
    const char* argv[] = {"sh", "-c", script, "sh", one.constData(), two.constData(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        return false;
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteLog(const QString& path, const QByteArray& bytes) {
    return ReplaceFileDurably(path, bytes);
}

void Report(const char* what, const Measure& measured, const Measure& baseline) {
    std::printf(
        "%s\n  wall %8.1f ms vs %8.1f ms = %5.2f   cpu %8.1f ms vs %8.1f ms = %5.2f   "
        "peak %7ld KiB vs %7ld KiB = %5.2f\n",
        what, measured.ms, baseline.ms, measured.ms / baseline.ms, measured.cpuMs, baseline.cpuMs,
        measured.cpuMs / baseline.cpuMs, measured.peakKiB, baseline.peakKiB,
        double(measured.peakKiB) / double(baseline.peakKiB));
}

// The log's last session on `lastDay`, the new one on the day after.
void AppendsInLocale(const QString& folder, const char* name, qint64 sessions, int rounds,
                     const QDate& lastDay) {
    const QLocale locale{QString::fromLatin1(name)};
    const QDate day = lastDay.addDays(1);
    const QString big = folder + QStringLiteral("/big.log");
    const QString small = folder + QStringLiteral("/small.log");
    InChild([&] { return WriteLog(big, LogOfSessions(LocaleFormats(locale), sessions, lastDay)); });
    InChild([&] { return WriteLog(small, LogOfSessions(LocaleFormats(locale), 0, lastDay)); });
    std::vector<Measure> bigRuns;
    std::vector<Measure> smallRuns;
    for (int round = 0; round < rounds; ++round) {
        bigRuns.push_back(InChild([&] {
            LogProgram p(big, locale, BenchCatalogue());
            return StartAndEnd(p, day);
        }));
        smallRuns.push_back(InChild([&] {
            LogProgram p(small, locale, BenchCatalogue());
            return StartAndEnd(p, day);
        }));
    }
    const QString what = QStringLiteral("/s+/e %1 %2, %3 sessions vs header")
                             .arg(QString::fromLatin1(name), day.toString(Qt::ISODate))
                             .arg(sessions);
    Report(what.toLatin1().constData(), Median(bigRuns), Median(smallRuns));
}

void Conversion(const QString& folder, qint64 sessions, int rounds) {
    const QString original = folder + QStringLiteral("/ansi.log");
    const QString copy = folder + QStringLiteral("/copy.log");
    const QString converted = folder + QStringLiteral("/converted.log");
    InChild([&] {
        return WriteLog(original, LogOfSessions(LocaleFormats(QLocale(QLocale::French)), sessions,
                                                QDate(2026, 12, 15)));
    });
    std::vector<Measure> conversions;
    std::vector<Measure> copies;
    std::vector<Measure> syncedCopies;
    const std::function<void()> turns[] = {
        [&] {
            QFile::remove(converted);
            QFile::copy(original, converted);
            // A log that has long been on the disk, as a user's is: not one
            // whose copy the system is still writing out.
            ::sync();
            conversions.push_back(InChild([&] {
                return AppendText(converted, QStringLiteral("Title = Łódź\r\n"), nullptr,
                                  QStringLiteral("~endmark.tmp"));
            }));
        },
        [&] {
            QFile::remove(copy);
            copies.push_back(
                InChild([&] { return RunScript("cp -- \"$1\" \"$2\"", original, copy); }));
        },
        [&] {
            QFile::remove(copy);
            syncedCopies.push_back(InChild([&] {
                return RunScript("cp -- \"$1\" \"$2\" && sync -- \"$2\"", original, copy);
            }));
        },
    };
    // The order rotates, so that a moment of a busy machine weighs on all
    // three alike; each starts with the disk done with the one before.
    constexpr int kTurns = int(std::size(turns));
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kTurns; ++turn) {
            ::sync();
            turns[(turn + round) % kTurns]();
        }
    }
    QByteArray bytes;
    if (!ReadFileBytes(converted, &bytes) || !IsValidUtf8(bytes)) {
        std::fprintf(stderr, "the conversion gave no UTF-8 log\n");
        std::exit(1);
    }
    const QString what = QStringLiteral("conversion, %1 sessions vs cp").arg(sessions);
    Report(what.toLatin1().constData(), Median(conversions), Median(copies));
    const QString synced = QStringLiteral("conversion, %1 sessions vs cp+sync").arg(sessions);
    Report(synced.toLatin1().constData(), Median(conversions), Median(syncedCopies));
}

}  // namespace
}  // namespace wendmark

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "convert") {
        return wendmark::AppendText(QString::fromLocal8Bit(argv[2]),
                                    QStringLiteral("Title = Łódź\r\n"), nullptr,
                                    QStringLiteral("~endmark.tmp"))
                   ? 0
                   : 1;
    }
    const qint64 sessions = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    const std::string only = argc > 3 ? argv[3] : "";
    QTemporaryDir dir;
    const QDate december(2026, 12, 15);
    if (only != "conversion") {
        for (const char* locale : {"C", "fr_FR", "ru_RU"}) {
            wendmark::AppendsInLocale(dir.path(), locale, sessions, rounds, december);
        }
        // Three months of ASCII dates (septembre to novembre) after the
        // last one that is not: the look back reads them.
        wendmark::AppendsInLocale(dir.path(), "fr_FR", sessions, rounds, QDate(2026, 11, 30));
    }
    if (only != "appends") {
        wendmark::Conversion(dir.path(), sessions, rounds);
    }
    return 0;
}
