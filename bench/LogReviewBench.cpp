// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The history, the statistics and the log viewer on logs of 10, 10,000 and
// 100,000 sessions (the last about 30 MB): each step a user waits for must
// stay well under a third of a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "BenchLog.h"
#include "BenchRun.h"
#include "InProcess.h"
#include "core/common/Program.h"
#include "core/log/LogStatistics.h"
#include "core/log/SessionHistory.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/TextFile.h"
#include "gui/log/HistoryPanel.h"
#include "gui/log/LineTextView.h"
#include "gui/log/LogView.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"

namespace wendmark {
namespace {

// A fixed moment, so that what is measured does not vary with the day or hour of the run.
class FixedClock final : public Clock {
  public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 12, 15), QTime(17, 30)); }
};

// One program folder with a log of each size, made once.
struct Fixture {
    Fixture() : formats(QLocale::c()) {
        program.messages = ShippedCatalogue();
        program.programFolder = dir.path();
        program.timeSeparator = formats.TimeSeparator();
        program.settings.CurrencyName = QStringLiteral("Dollars");
    }
    // Each benchmark calls this first, even when the log already exists: all sizes share one
    // Program, and its LogFilePath has to be moved, say from log10.log to log10000.log. The file
    // itself is written only once per size.
    QString UseLog(int sessions) {
        const QString path = dir.path() + QStringLiteral("/log%1.log").arg(sessions);
        if (!made.count(sessions)) {
            if (!ReplaceFileDurably(path, LogOfSessions(sessions, program.messages, formats))) {
                return {};
            }
            made[sessions] = true;
        }
        program.settings.LogFilePath = path;
        return path;
    }
    // Built at the first call and then kept, so the benchmarks that need a window share the same
    // one. It needs the QApplication to exist already.
    MainWindow& Window() {
        if (!app) {
            app = std::make_unique<App>(program);
            app->mainWindow().PrepareMainWindow();
            app->mainWindow().show();
        }
        return app->mainWindow();
    }
    // The history panel is built right behind the window's first paint, as
    // the user meets it.
    HistoryPanel* History() {
        MainWindow& window = Window();
        const QDeadlineTimer patience(60000);
        HistoryPanel* panel = nullptr;
        // Handles events in slices of up to 50 ms until the panel turns up under its object name.
        // The search comes before the deadline check, so a panel built in the last slice is still
        // found; after a minute without one the result is null, which callers must check. Later
        // calls find the panel at the first look.
        while ((panel = window.findChild<HistoryPanel*>(QStringLiteral("History_Dialogue"))) ==
                   nullptr &&
               !patience.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return panel;
    }
    // The run the windows belong to, as the viewer's opener takes it.
    WindowHost& Host() {
        // Called for its effect: it makes the app that the next line dereferences.
        Window();
        return *app;
    }

    QTemporaryDir dir;
    LocaleFormats formats;
    FixedClock clock;
    SilentBoxes boxes;
    NoWindows windows;
    NoSound sounds;
    NoDialUpLinks links;
    NoLinkCounters counters;
    // Initialised from the members above, so it has to be declared after them.
    Program program{{clock, formats, boxes, windows, sounds, links, counters}};
    std::map<int, bool> made;
    // Declared last and so destroyed first, while the program, its services and the folder still
    // exist.
    std::unique_ptr<App> app;
};

// Made and ended inside the application's lifetime.
Fixture* shared = nullptr;
// Valid only between main's setting of the pointer and the end of the fixture, so it must not be
// called while benchmarks are being registered.
Fixture& Shared() {
    return *shared;
}

// Reading the log and finding its lines: what every step below does first.
void ReadAndIndex(benchmark::State& state) {
    const QString path = Shared().UseLog(int(state.range(0)));
    for (auto _ : state) {
        // A new object in each round, so that every round reads the file again.
        LogText log;
        if (!LogText::Load(path, &log, nullptr)) {
            // Marking the error does not leave the loop; the break has to do that.
            state.SkipWithError("the log cannot be read");
            break;
        }
        benchmark::DoNotOptimize(log.LineCount());
    }
}

void HistoryList(benchmark::State& state) {
    Fixture& f = Shared();
    f.UseLog(int(state.range(0)));
    HistoryPanel* history = f.History();
    if (history == nullptr) {
        state.SkipWithError("the main window never painted");
        return;
    }
    for (auto _ : state) {
        // Events are handled inside the timed part, so that painting queued by the call is counted
        // too.
        history->ShowSessionList();
        QCoreApplication::processEvents();
    }
    // The panel is shared, so it is closed again for the benchmark that comes next.
    history->CloseHistory();
}

void LastSessionDetails(benchmark::State& state) {
    Fixture& f = Shared();
    f.UseLog(int(state.range(0)));
    HistoryPanel* history = f.History();
    if (history == nullptr) {
        state.SkipWithError("the main window never painted");
        return;
    }
    auto* list = history->findChild<QListView*>(QStringLiteral("List1"));
    history->ShowSessionList();
    for (auto _ : state) {
        // Going back to the list and choosing its last row is preparation and is not timed: with
        // 10 rows, row 9 is selected. What is timed is opening the details and the events that
        // follow.
        state.PauseTiming();
        history->ShowSessionList();
        list->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 0));
        state.ResumeTiming();
        history->ShowSessionDetails();
        QCoreApplication::processEvents();
    }
    history->CloseHistory();
}

// Works on the history without any window, so no painting is in the time.
void TitleSave(benchmark::State& state) {
    Fixture& f = Shared();
    f.UseLog(int(state.range(0)));
    SessionHistory history(LogContextOf(f.program));
    const qsizetype last = history.Read().SessionCount() - 1;
    int round = 0;
    for (auto _ : state) {
        // The title alternates, odd in round 1, even in round 2, so that within a run no save
        // repeats the title of the round before.
        const QString title = (++round % 2) ? QStringLiteral("odd") : QStringLiteral("even");
        // The panel has read the session when it shows its details.
        state.PauseTiming();
        // Read in every round rather than once before the loop, so that each save starts from the
        // session as the previous save left it.
        const ShownSession shown = history.Read().Shown(last);
        state.ResumeTiming();
        if (history.SaveTitle(shown, title) != LogOutcome::Done) {
            state.SkipWithError("the title was not saved");
            return;
        }
    }
}

void StatisticsOfTheWholeLog(benchmark::State& state) {
    Fixture& f = Shared();
    const QString path = f.UseLog(int(state.range(0)));
    const StatisticsContext context{f.program.messages, f.formats, QStringLiteral("Dollars"),
                                    QDate(2026, 12, 15)};
    for (auto _ : state) {
        // Loaded inside the loop: the time covers reading the log as well as computing the
        // statistics.
        LogText log;
        if (!LogText::Load(path, &log, nullptr)) {
            state.SkipWithError("the log cannot be read");
            break;
        }
        benchmark::DoNotOptimize(ComputeStatistics(log, context, StatisticsRange{}));
    }
}

void ViewerFirstScreen(benchmark::State& state) {
    Fixture& f = Shared();
    const QString path = f.UseLog(int(state.range(0)));
    WindowHost& host = f.Host();
    for (auto _ : state) {
        // Made on the heap so that it can be deleted while the timer is paused; only opening and
        // painting are measured.
        auto* view = new LogView(host.logWindows(), host.viewerPlaces(), {});
        view->OpenLog(path);
        // repaint paints at once, where update would merely queue a paint event.
        view->textArea()->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}

// The first paint of the history list and of the viewer on a long log,
// against a bare list widget of a screenful of rows shown and painted.
void BM_FirstPaintAgainstBareWidget(benchmark::State& state) {
    Fixture& f = Shared();
    const QString path = f.UseLog(int(state.range(0)));
    HistoryPanel* history = f.History();
    if (history == nullptr) {
        state.SkipWithError("the main window never painted");
        return;
    }
    QStringList rows;
    for (int row = 0; row < 30; ++row) {
        rows.append(QStringLiteral("10:00:00 on Monday, 14 December 2026 - 10:05:00"));
    }
    // These lambdas may capture everything by reference, because RunRotated finishes before the
    // locals go.
    std::vector<Contender> contenders = {
        {"bare_widget",
         [&] {
             return InProcessTurn([&] {
                 QListView list;
                 QStringListModel model(rows);
                 list.setModel(&model);
                 list.show();
                 list.viewport()->repaint();
                 QCoreApplication::processEvents();
                 return true;
             });
         },
         {},
         {}},
        {"history_list",
         [&] {
             return InProcessTurn([&] {
                 // The panel already exists and is reused, whereas the bare list is made and
                 // destroyed in its own turn. Closing the panel within the turn makes the next one
                 // show it afresh.
                 history->ShowSessionList();
                 QCoreApplication::processEvents();
                 history->CloseHistory();
                 return true;
             });
         },
         {},
         {}},
        {"viewer_first_screen",
         [&] {
             return InProcessTurn([&] {
                 // On the stack, so unlike in ViewerFirstScreen its destruction is part of the
                 // time, as it is for the bare list.
                 LogView view(f.Host().logWindows(), f.Host().viewerPlaces(), {});
                 view.OpenLog(path);
                 view.textArea()->viewport()->repaint();
                 QCoreApplication::processEvents();
                 return true;
             });
         },
         {},
         {}},
    };
    RunRotated(state, contenders);
}

// Written after an arrow, as in BENCHMARK(X)->LOG_SIZES. It gives three runs per benchmark, with
// the rounds left to the library, or a single round on 100 sessions in a smoke run.
#define LOG_SIZES Apply(Sessions<10, 10000, 100000>)->Unit(benchmark::kMillisecond)
BENCHMARK(ReadAndIndex)->LOG_SIZES;
BENCHMARK(HistoryList)->LOG_SIZES;
BENCHMARK(LastSessionDetails)->LOG_SIZES;
BENCHMARK(TitleSave)->LOG_SIZES;
BENCHMARK(StatisticsOfTheWholeLog)->LOG_SIZES;
BENCHMARK(ViewerFirstScreen)->LOG_SIZES;
BENCHMARK(BM_FirstPaintAgainstBareWidget)
    ->Apply(Sessions<1000000>)
    ->Iterations(Rounds(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendmark

int main(int argc, char** argv) {
    // Has to be set before the QApplication is made, which picks its platform then. It lets the
    // windows be painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Made after the application and so destroyed before it, as the widgets it owns require.
    auto fixture = std::make_unique<wendmark::Fixture>();
    wendmark::shared = fixture.get();
    return wendmark::RunBenchmarks(argc, argv);
}
