// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The log's windows while another program cuts the log short in place (an
// editor saving it shorter, `: > log`): the user's next action says so and
// shows the log as it is now, never the lost part read as zeros.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

#include "core/common/Messages.h"
#include "core/platform/Clock.h"
#include "gui/log/CutShortGuard.h"
#include "gui/log/LineTextView.h"
#include "gui/log/LogView.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"
#include "log/LogFixture.h"
#include "log/MainWindowFixture.h"
#include "support/Controls.h"

namespace wendmark {
namespace {

// The day of the tests' sessions; before each reading the clock runs the
// action a test gave it, once.
class ClockThatActs final : public Clock {
  public:
    QDateTime Now() const override {
        if (action) {
            std::function<void()> once = std::move(action);
            action = nullptr;
            once();
        }
        return QDateTime(QDate(2026, 12, 15), QTime(17, 30));
    }
    mutable std::function<void()> action;
};

constexpr int kSessions = 3000;

class CutShortWindows : public ::testing::Test, public testing::LogFixture {
  protected:
    CutShortWindows() {
        program.messages = test.program.messages;
        program.programFolder = test.program.programFolder;
        program.timeSeparator = test.program.timeSeparator;
        program.settings = test.program.settings;
        program.settings.SettingsFilePath = folder.file(QStringLiteral("wendmark.cfg"));
        QStringList lines = Header();
        for (int session = 0; session < kSessions; ++session) {
            lines += Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
        }
        Write(lines);
        app = std::make_unique<App>(program);
        window = testing::ShowMainWindow(*app);
    }
    ~CutShortWindows() override { testing::CloseLogViewers(); }

    template <typename Widget = QWidget>
    Widget* Find(const char* name) const {
        return testing::FindControl<Widget>(*window, QLatin1String(name));
    }
    void Click(const char* name) const { testing::ClickButton(*window, QLatin1String(name)); }
    QListView* List() const { return Find<QListView>("List1"); }

  public:
    // Where the log's `sessions`-th session begins.
    qsizetype SessionStart(int sessions) const {
        const QByteArray bytes = Bytes();
        const QByteArray logIn = M(kMsgLoggedIn).toLatin1();
        qsizetype at = 0;
        for (int session = 0; session <= sessions; ++session) {
            at = bytes.indexOf(logIn, at + 1);
        }
        return at;
    }

  protected:
    // Another program leaves the log `kept` bytes long, in place.
    void CutTo(qsizetype kept) const {
        ASSERT_EQ(QProcess::execute(QStringLiteral("truncate"),
                                    {QStringLiteral("-s"), QString::number(kept), logPath}),
                  0);
        ASSERT_EQ(QFileInfo(logPath).size(), kept);
    }
    void ExpectCutShortTold() const {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !test.boxes.shown.isEmpty(); }, 20000));
        ASSERT_EQ(test.boxes.shown.size(), 1)
            << test.boxes.Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test.boxes.shown[0].text,
                  logPath + QLatin1Char(' ') + M(kMsgFileCutShortMeanwhile));
    }
    qsizetype SessionsLeft() const { return Bytes().count(M(kMsgLoggedIn).toLatin1()); }

    ClockThatActs clock;
    Program program{{clock, test.services.formats, test.boxes, test.services.windows,
                     test.services.sounds, test.services.links, test.services.counters}};
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;
};

// How long another program leaves the log: empty, cut where a session
// begins (the pages after are taken away), or within the page where the
// log ends (no page is taken away, only the bytes past the new end).
struct Cut {
    const char* name;
    std::function<qsizetype(const CutShortWindows&)> kept;
};

const Cut kCuts[] = {
    {"Emptied", [](const CutShortWindows&) { return qsizetype(0); }},
    {"AtASessionsStart", [](const CutShortWindows& t) { return t.SessionStart(10); }},
    {"WithinItsLastPage", [](const CutShortWindows& t) { return t.Bytes().size() - 9; }},
};

class CutHistory : public CutShortWindows, public ::testing::WithParamInterface<Cut> {
  protected:
    // The history lists the log as it is now, and no entry of it is
    // made of zeros.
    void ExpectTheLogAsItIsNow() const {
        const qsizetype left = SessionsLeft();
        ASSERT_EQ(List()->model()->rowCount(), std::max<qsizetype>(left, 1));
        EXPECT_EQ(List()->model()->index(0, 0).data().toString().startsWith(M(kMsgNoSessions)),
                  left == 0);
        const int last = List()->model()->rowCount() - 1;
        EXPECT_FALSE(List()->model()->index(last, 0).data().toString().contains(QChar(0)));
    }
};

TEST_P(CutHistory, ScrollingTheListSaysSoAndListsTheLogAgain) {
    Click("Command9");
    ASSERT_EQ(List()->model()->rowCount(), kSessions);
    CutTo(GetParam().kept(*this));
    List()->scrollToBottom();
    ExpectCutShortTold();
    ExpectTheLogAsItIsNow();
    EXPECT_TRUE(List()->isVisible());
}

TEST_P(CutHistory, DetailsOfTheLastSessionSayItAndListTheLogAgain) {
    Click("Command9");
    List()->setCurrentIndex(List()->model()->index(kSessions - 1, 0));
    CutTo(GetParam().kept(*this));
    Click("Command16");
    ExpectCutShortTold();
    ExpectTheLogAsItIsNow();
    EXPECT_TRUE(Find("Label27")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutHistory, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

// The statistics read today's date once they have loaded the log: there
// another program cuts it, while the counting reads it.
TEST_F(CutShortWindows, StatisticsOfALogCutWhileCountedShowNoFigureUntilComputedAgain) {
    Click("Command29");
    Click("Command31");
    Click("Command32");
    const qsizetype kept = SessionStart(10);
    clock.action = [&] { CutTo(kept); };
    Click("Command34");
    ExpectCutShortTold();
    EXPECT_TRUE(Find("Statistics_Dialogue")->isHidden());
    EXPECT_EQ(Find<QLabel>("Label49")->text(), M(72));
    Click("Command34");
    ASSERT_TRUE(Find("Statistics_Dialogue")->isVisible());
    const QString result = Find<QLabel>("Label41")->text();
    EXPECT_TRUE(result.contains(M(166) + QStringLiteral("10"))) << result.toStdString();
    EXPECT_TRUE(result.contains(M(133) + QStringLiteral("12 Dollars"))) << result.toStdString();
    EXPECT_EQ(test.boxes.shown.size(), 1);
}

// What the viewer does next with the log it shows, once it is cut.
struct ViewerAction {
    const char* name;
    std::function<void(LogView&)> act;
};

const ViewerAction kViewerActions[] = {
    {"DragToTheEnd",
     [](LogView& v) {
         v.textArea()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
     }},
    {"Print", [](LogView& v) { QTest::keyClick(&v, Qt::Key_P, Qt::ControlModifier); }},
    {"CopyTheLastLines",
     [](LogView& v) {
         const qsizetype last = v.textArea()->LineCount() - 1;
         v.textArea()->Select({last - 20, 0}, {last, 0});
         QTest::keyClick(&v, Qt::Key_C, Qt::ControlModifier);
     }},
};

class CutViewer : public CutShortWindows, public ::testing::WithParamInterface<ViewerAction> {};

TEST_P(CutViewer, SaysSoShowsWhatIsLeftAndHandsOnNoZeros) {
    const QString pdf = folder.file(QStringLiteral("printed.pdf"));
    qputenv("WENDMARK_PRINT_PDF", pdf.toLocal8Bit());
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Click("Command2");
    LogView* viewer = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* view = qobject_cast<LogView*>(top); view && view->isVisible()) {
            viewer = view;
        }
    }
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    const qsizetype lines = Lines().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->textArea()->LineCount() == lines; }, 20000));
    CutTo(SessionStart(10));
    GetParam().act(*viewer);
    ExpectCutShortTold();
    qunsetenv("WENDMARK_PRINT_PDF");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return viewer->textArea()->LineCount() == Lines().size(); }, 20000));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

INSTANTIATE_TEST_SUITE_P(Actions, CutViewer, ::testing::ValuesIn(kViewerActions),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the paint events that reach a widget, before any other filter.
class PaintCount final : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// A view whose paint reads the lines that a cut at that very moment takes
// away.
class ViewCutWhilePainted final : public QWidget {
  public:
    void paintEvent(QPaintEvent*) override { cut = true; }
    bool cut = false;
};

// The cut falls within a paint, after the guard looked: the view is read
// again right after that paint, with no other paint to wait for.
TEST(CutShortGuard, ACutWithinAPaintIsSeenRightAfterIt) {
    ViewCutWhilePainted view;
    int readAgainAfterPaints = 0;
    PaintCount count;
    new CutShortGuard(
        &view, [&] { return view.cut; },
        [&] {
            view.cut = false;
            readAgainAfterPaints = count.paints;
        });
    view.installEventFilter(&count);
    view.resize(200, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return readAgainAfterPaints > 0; }, 20000));
    EXPECT_EQ(readAgainAfterPaints, 1);
}

}  // namespace
}  // namespace wendmark
