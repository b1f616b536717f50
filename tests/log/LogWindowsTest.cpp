// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The history and statistics panels and the log viewer, driven through the
// main window's buttons as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "core/common/DataVolume.h"
#include "core/common/Messages.h"
#include "core/log/LogFormat.h"
#include "core/log/SessionBlocks.h"
#include "core/platform/TextFile.h"
#include "gui/common/Style.h"
#include "gui/log/ChartView.h"
#include "gui/log/LineTextView.h"
#include "gui/log/LogView.h"
#include "gui/startup/App.h"
#include "gui/ui/MainWindow.h"
#include "log/LogFixture.h"
#include "log/MainWindowFixture.h"
#include "support/Controls.h"
#include "support/CsvReader.h"
#include "support/ManualClock.h"
#include "support/Screenshot.h"

namespace wendmark {
namespace {

// Each test gets a running App on a scratch log of three sessions, clicks the main window's
// controls by object name, and then looks at the labels, at the log on disk and at the message
// boxes that `test` recorded. A test that needs another log writes it before the click that opens
// the panel or the viewer, as the log is read then.
class LogWindowsTest : public ::testing::Test, public testing::LogFixture {
  protected:
    LogWindowsTest() {
        Program& program = test.program;
        program.settings.SettingsFilePath = folder.file(QStringLiteral("wendmark.cfg"));
        QStringList block = Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
        // Index 4 is the blank that ends the session, so the comment goes in after the total.
        block.insert(4, Comment(QStringLiteral("slow line")));
        // In the list of sessions these are row 0, titled and commented, row 1, without either,
        // and row 2, interrupted.
        Write(Header() + QStringList{Title(QStringLiteral("Mail and news"))} + block +
              Ended(kTuesday, QStringLiteral(" 5 min"), QStringLiteral(" 0.20")) +
              Interrupted(kTuesday));
        // The App comes last, when the paths are set and the log is written.
        app = std::make_unique<App>(program);
        window = testing::ShowMainWindow(*app);
    }
    // Runs before `app` and the fixture's folder are destroyed, so the viewers close while what
    // they use still exists.
    ~LogWindowsTest() override { testing::CloseLogViewers(); }

    // Looks the control up by its object name. Without a type it gives a plain QWidget, enough to
    // ask whether a panel is shown.
    template <typename Widget = QWidget>
    Widget* Find(const char* name) const {
        return testing::FindControl<Widget>(*window, QLatin1String(name));
    }
    void Click(const char* name) const { testing::ClickButton(*window, QLatin1String(name)); }
    // The strip's text differs from view to view, so the tests use it to tell which one is
    // showing.
    QString Strip() const { return Find<QLabel>("Label49")->text(); }
    QListView* List() const { return Find<QListView>("List1"); }
    // visualRect is in the viewport's coordinates, so the events go to the viewport and not to the
    // list itself. A single click comes first, as it does from a real mouse.
    void DoubleClickRow(int row) const {
        const QRect place = List()->visualRect(List()->model()->index(row, 0));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, place.center());
    }
    void Shot(const QString& name) {
        // Lists lay themselves out once the events have gone round.
        QTest::qWait(50);
        EXPECT_FALSE(SaveScreenshot(*window, name).isEmpty());
    }
    // Gives the one visible viewer, or null when there is none. Viewers that are closed but not
    // yet deleted are passed over, and more than one visible fails the test.
    LogView* Viewer() const {
        LogView* found = nullptr;
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<LogView*>(top); view && view->isVisible()) {
                found = view;
                ++count;
            }
        }
        EXPECT_LE(count, 1);
        if (found) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
            found->activateWindow();
            // Shortcuts such as Ctrl+C work only in the active window, so the viewer is handed out
            // once it is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(found));
        }
        return found;
    }

    // Declared in the derived class, so the App is destroyed before the program and the folder in
    // LogFixture that it works on.
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;
};

// Follows one session through the list by date, the list by title, the details and the title
// editor, then checks that the new title has reached the file.
TEST_F(LogWindowsTest, HistoryGoesThroughItsFourViews) {
    Click("Command9");
    EXPECT_EQ(Strip(), M(86));
    EXPECT_EQ(List()->model()->rowCount(), 3);
    EXPECT_EQ(Find<QPushButton>("Command41")->text(), M(221));
    EXPECT_FALSE(Find<QPushButton>("Command20")->isEnabled());
    Shot(QStringLiteral("history-sessions"));

    // The same button switches between the two lists, and its caption changes with the list shown.
    Click("Command41");
    EXPECT_EQ(List()->model()->index(0, 0).data().toString(), QStringLiteral("Mail and news"));
    EXPECT_EQ(Find<QPushButton>("Command41")->text(), M(222));
    Shot(QStringLiteral("history-titles"));

    DoubleClickRow(0);
    EXPECT_EQ(Strip(), M(98));
    EXPECT_EQ(Find<QLabel>("Label53")->text(), QStringLiteral("Mail and news"));
    // The comment stands on a line of its own below its heading.
    EXPECT_TRUE(Find<QLabel>("Label27")->text().contains(M(168) + QStringLiteral("\nslow line")));
    EXPECT_TRUE(List()->isHidden());
    Shot(QStringLiteral("history-details"));

    Click("Command10");
    EXPECT_EQ(Strip(), M(240));
    auto* title = Find<QLineEdit>("Text18");
    // The old title is selected when the editor opens, so the typed word replaces it instead of
    // being added to it.
    EXPECT_EQ(title->selectedText(), QStringLiteral("Mail and news"));
    QTest::keyClicks(title, QStringLiteral("Post"));
    Shot(QStringLiteral("history-edit-title"));
    // Return saves and leads back to the list of sessions, not to the details.
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(Strip(), M(86));
    EXPECT_TRUE(Lines().contains(Title(QStringLiteral("Post"))));
    EXPECT_FALSE(Lines().contains(Title(QStringLiteral("Mail and news"))));

    Click("Command14");
    EXPECT_TRUE(Find("History_Dialogue")->isHidden());
    EXPECT_TRUE(Find<QPushButton>("Command9")->isEnabled());
}

// Long dates, as de_DE writes them: the entry wraps rather than hides its end.
TEST_F(LogWindowsTest, HistoryEntriesShowBothEndsWithoutScrolling) {
    const QString longDate = QStringLiteral("Donnerstag, 24. Dezember 2026");
    // Replaces the constructor's log before the panel opens, so rows 0 and 1 are these two
    // sessions.
    Write(Header() + Ended(longDate, QStringLiteral(" 30 min"), QStringLiteral(" 1.20")) +
          Ended(kTuesday, QStringLiteral(" 5 min"), QStringLiteral(" 0.20")));
    Click("Command9");
    QTest::qWait(50);
    const QFontMetrics metrics(List()->font());
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QRect entry = List()->visualRect(List()->model()->index(row, 0));
        const QString text = List()->model()->index(row, 0).data().toString();
        EXPECT_LE(entry.right(), List()->viewport()->width());
        // Measures the text wrapped at the entry's own width. The result is wider than the entry
        // only if a single word does not fit, and taller if the row was given too few lines.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, entry.width(), 0), Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), entry.width()) << text.toStdString();
        EXPECT_LE(needed.height(), entry.height()) << text.toStdString();
    }
    // A maximum of 0 means that there is nothing to scroll sideways to.
    EXPECT_EQ(List()->horizontalScrollBar()->maximum(), 0);
    Shot(QStringLiteral("history-long-dates"));
}

// A comment of a megabyte: the boxes show it without laying out the whole
// line at once, and saving it unchanged leaves the log as it was.
TEST_F(LogWindowsTest, LongCommentIsShownInPartsAndSavedWhole) {
    // Sixteen characters 65536 times, less the trimmed blank at the end: 1048575 characters in one
    // line of the log.
    const QString comment = QStringLiteral("slow line again ").repeated(65536).trimmed();
    QStringList block = Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
    block.insert(4, Comment(comment));
    Write(Header() + block);
    const QByteArray before = Bytes();
    Click("Command9");
    DoubleClickRow(0);
    // The label holds the beginning only, at most 4001 characters with everything else it says.
    EXPECT_LE(Find<QLabel>("Label27")->text().size(), 4001);
    Click("Command54");
    auto* editor = Find<QPlainTextEdit>("Text27");
    // The editor holds the comment in more than a thousand blocks, which is about a thousand
    // characters each. AsOneLine has to undo that division exactly, or saving would change the
    // log.
    EXPECT_GT(editor->document()->blockCount(), 1000);
    EXPECT_EQ(AsOneLine(editor->toPlainText()), comment);
    // The button that switches the lists confirms while the editor is open.
    Click("Command41");  // OK
    EXPECT_EQ(Bytes(), before);
}

TEST_F(LogWindowsTest, HistoryOfALogThatCannotBeReadSaysWhy) {
    // The log is there when the App starts and becomes a folder of the same name only now, so the
    // failure comes from opening the history.
    ASSERT_TRUE(QFile::remove(logPath));
    ASSERT_TRUE(QDir().mkdir(logPath));
    Click("Command9");
    ASSERT_EQ(test.boxes.shown.size(), 1);
    EXPECT_TRUE(test.boxes.shown[0].text.contains(M(kMsgFileIsFolder)));
    // The list is not left empty: its one row gives the path and the same reason as the box.
    EXPECT_EQ(List()->model()->rowCount(), 1);
    EXPECT_EQ(List()->model()->index(0, 0).data().toString(),
              logPath + QLatin1Char(' ') + M(kMsgFileIsFolder));
    EXPECT_FALSE(Find<QPushButton>("Command16")->isEnabled());
}

TEST_F(LogWindowsTest, CommentIsSavedWithEnterAndTheListTakesNoKeys) {
    Click("Command9");
    // The key must leave the current row where it was, at 0.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(List()->currentIndex().row(), 0);
    // Row 1 is the session without a comment, so the editor starts empty and the saved line is a
    // new one.
    DoubleClickRow(1);
    Click("Command54");
    EXPECT_EQ(Strip(), M(241));
    auto* comment = Find<QPlainTextEdit>("Text27");
    QTest::keyClicks(comment, QStringLiteral("fine"));
    Shot(QStringLiteral("history-edit-comment"));
    // The box can hold several lines, yet Enter saves here instead of starting a new one.
    QTest::keyClick(comment, Qt::Key_Return);
    EXPECT_EQ(Strip(), M(86));
    const QStringList lines = Lines();
    // A missing comment gives -1 and stops the test before its neighbours are looked at. The new
    // line belongs between the session's total and its closing blank.
    const qsizetype at = lines.indexOf(Comment(QStringLiteral("fine")));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines.at(at - 1).startsWith(M(134)));
    EXPECT_TRUE(lines.at(at + 1).isEmpty());
}

TEST_F(LogWindowsTest, DeleteTakesTheShownSessionOutAfterABackup) {
    Click("Command9");
    // Row 2 is the interrupted session, the only one with M(160), so the absence of that text
    // shows that the right one was taken out.
    DoubleClickRow(2);
    Click("Command15");
    EXPECT_EQ(Strip(), M(86));
    EXPECT_EQ(List()->model()->rowCount(), 2);
    EXPECT_FALSE(Lines().contains(M(160)));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("logbak01.log"))));
}

TEST_F(LogWindowsTest, OpenSessionCanBeTitledButNotDeletedOrCommented) {
    // A log-in with nothing after it, not even the line of an interrupted session, counts as still
    // open.
    Write(Header() + QStringList{LogIn(QStringLiteral("17:00:00"), kTuesday)});
    Click("Command9");
    EXPECT_EQ(List()->model()->index(0, 0).data().toString(),
              QStringLiteral("17:00:00") + M(26) + kTuesday + M(157));
    DoubleClickRow(0);
    // The details say that the session is open, and the buttons to delete and to comment are off,
    // while the one for the title stays on.
    EXPECT_TRUE(Find<QLabel>("Label27")->text().contains(M(236)));
    EXPECT_FALSE(Find<QPushButton>("Command15")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Command54")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Command10")->isEnabled());
}

// The dates filled in by the two buttons span both days of the log, so all three sessions enter
// the result.
TEST_F(LogWindowsTest, StatisticsFromTheFirstSessionToToday) {
    Click("Command29");
    EXPECT_EQ(Strip(), M(72));
    EXPECT_EQ(QApplication::focusWidget(), Find("Text3"));
    Click("Command31");
    EXPECT_EQ(Find<QLineEdit>("Text3")->text(), test.formats.ShortDate(QDate(2026, 12, 14)));
    Click("Command32");
    EXPECT_EQ(Find<QLineEdit>("Text17")->text(), test.formats.ShortDate(QDate(2026, 12, 15)));
    Shot(QStringLiteral("statistics-dates"));
    Click("Command34");
    EXPECT_EQ(Strip(), M(108));
    const QString result = Find<QLabel>("Label41")->text();
    EXPECT_TRUE(result.startsWith(M(130))) << result.toStdString();
    // The interrupted session is counted but adds no cost: 1.20 and 0.20 make the 1.40 below.
    EXPECT_TRUE(result.contains(M(166) + QStringLiteral("3")));
    EXPECT_TRUE(result.contains(M(133) + QStringLiteral("1.40 Dollars")));
    Shot(QStringLiteral("statistics-result"));
    // Leads from the result back to the dates, where the next button empties the field again.
    Click("Command30");
    EXPECT_EQ(Strip(), M(72));
    Click("Command33");
    EXPECT_TRUE(Find<QLineEdit>("Text3")->text().isEmpty());
    EXPECT_TRUE(Find<QPushButton>("Command29")->isEnabled());
}

TEST_F(LogWindowsTest, DatesOutOfOrderAreMarkedAndAClickClearsTheMark) {
    Click("Command29");
    auto* from = Find<QLineEdit>("Text3");
    auto* to = Find<QLineEdit>("Text17");
    QTest::keyClicks(from, test.formats.ShortDate(QDate(2026, 12, 1)));
    QTest::keyClicks(to, test.formats.ShortDate(QDate(2026, 11, 1)));
    // No button is pressed: the mark appears as soon as the second date is typed. It takes the
    // place of that date, which is why a click has to clear it before another can be entered.
    EXPECT_EQ(to->text(), M(163));
    QTest::mouseClick(to, Qt::LeftButton);
    EXPECT_TRUE(to->text().isEmpty());
}

TEST_F(LogWindowsTest, ViewerShowsTheLogOnceTakesNoTypingAndCopies) {
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // The title gives the file's name in capitals and without its folder.
    EXPECT_EQ(viewer->windowTitle(), M(154) + QStringLiteral("WENDMARK.LOG"));
    LineTextView* text = viewer->textArea();
    const qsizetype lines = text->LineCount();
    EXPECT_EQ(lines, Lines().size());
    // A second click must bring up the same viewer with the same text, neither a new window nor
    // the log added once more.
    Click("Command2");
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_EQ(text->LineCount(), lines);

    QTest::keyClicks(text, QStringLiteral("typed"));
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->LineCount(), lines);
    // Positions are line and column, and the end column is not part of the selection. The first
    // line goes on after M(1), so a copy of the whole line would fail the comparison.
    text->Select({0, 0}, {0, M(1).size()});
    // The key goes to the window and not to the text, so this tests the viewer's own shortcut.
    QTest::keyClick(viewer, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), M(1));
    EXPECT_FALSE(SaveScreenshot(*viewer, QStringLiteral("log-viewer")).isEmpty());
}

TEST_F(LogWindowsTest, ViewerWithoutAStoredSizeFitsEightyColumnsAndTwentyFiveLines) {
    // Zero stands for no stored size, which makes the viewer work out one from its font.
    test.program.windows.viewerWidth = 0;
    test.program.windows.viewerHeight = 0;
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // Measured inside the viewport, so frame and scroll bars may not take room from the 80 columns
    // and 25 lines.
    const QWidget* text = viewer->textArea()->viewport();
    const QFontMetrics metrics(viewer->textArea()->font());
    EXPECT_GE(text->width(), 80 * metrics.horizontalAdvance(QLatin1Char('0')));
    EXPECT_GE(text->height(), 25 * metrics.lineSpacing());
}

// A log of more than the piece that the viewer reads before its first
// screen: it opens at its first line, the rest are found between events,
// and End or Select All finds them at once.
class LongLogViewer : public LogWindowsTest {
  protected:
    // The base class has already shown the main window on its short log. This one replaces the
    // file and then opens the viewer: 6 lines of header, 5 of a session and 400000 more make
    // 400011.
    LongLogViewer() {
        lines = Header() + Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
        for (int line = 0; line < 400000; ++line) {
            lines.append(QStringLiteral("Comment = line %1 of a long log").arg(line));
        }
        Write(lines);
        Click("Command2");
    }
    QStringList lines;
};

TEST_F(LongLogViewer, ShowsTheFirstScreenFirstAndThenEveryLine) {
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    LineTextView* text = viewer->textArea();
    EXPECT_EQ(text->FirstVisibleLine(), 0);
    // qWaitFor keeps the events going round, which the search for the remaining lines depends on.
    // A loop that only asked for the count would wait in vain.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->LineCount() == lines.size(); }, 60000));
    QTest::keyClick(text, Qt::Key_End);
    // At the end of the text, the lines above the screen and those on it add up to the whole.
    EXPECT_EQ(text->FirstVisibleLine() + text->VisibleLineCount(), lines.size());
}

TEST_F(LongLogViewer, EndAndSelectAllFindTheRestAtOnce) {
    LineTextView* text = Viewer()->textArea();
    QTest::keyClick(text, Qt::Key_End);
    // Checked straight after the key without waiting, so the key itself must have found the
    // remaining lines.
    EXPECT_EQ(text->LineCount(), lines.size());
    EXPECT_EQ(text->FirstVisibleLine() + text->VisibleLineCount(), lines.size());
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Viewer(), Qt::Key_C, Qt::ControlModifier);
    // The copied lines are joined by a plain line feed, whatever line ends the file has, with none
    // after the last.
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));
}

TEST_F(LogWindowsTest, ViewerComesBackWhereItWasClosed) {
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->move(90, 60);
    viewer->resize(420, 310);
    QTest::keyClick(viewer, Qt::Key_Q, Qt::ControlModifier);
    // Carries out deletions that were put off with deleteLater, so that the old viewer is not
    // still about when the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Viewer(), nullptr);
    // Sizes are stored at fifteen units to the pixel: a width of 420 becomes 6300, the number that
    // the file must show below.
    EXPECT_EQ(test.program.windows.viewerWidth, 420 * 15);
    const QByteArray ini = folder.Read(QStringLiteral("wendmark.ini"));
    EXPECT_TRUE(ini.contains("[Log Viewer]")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Width= 6300"));
    Click("Command2");
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->size(), QSize(420, 310));
    // The place is compared by the frame, as move() sets the frame's corner, while resize() and
    // size() leave the frame out.
    EXPECT_EQ(Viewer()->frameGeometry().topLeft(), QPoint(90, 60));
}

TEST_F(LogWindowsTest, PrintSelectionPrintsPiecesOf200Characters) {
    const QString pdf = folder.file(QStringLiteral("printed.pdf"));
    // The variable turns printing into a PDF file. It is taken away again right after the print,
    // so that later tests do not inherit it.
    qputenv("WENDMARK_PRINT_PDF", pdf.toLocal8Bit());
    // One letter for each expected piece, 200, 200 and 50 characters long, so a cut in the wrong
    // place shows as mixed letters.
    const QString long450 = QString(200, QLatin1Char('a')) + QString(200, QLatin1Char('b')) +
                            QString(50, QLatin1Char('c'));
    Write(Header() + QStringList{long450});
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    viewer->textArea()->Select({6, 0}, {6, 450});
    QTest::keyClick(viewer, Qt::Key_R, Qt::ControlModifier);
    qunsetenv("WENDMARK_PRINT_PDF");
    QProcess reader;
    // The pages are read back with the pdftotext program, which has to be installed where the
    // tests run.
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QStringList printed = QString::fromUtf8(reader.readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(printed.size(), 3) << printed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(printed.at(0).trimmed(), QString(200, QLatin1Char('a')));
    EXPECT_EQ(printed.at(1).trimmed(), QString(200, QLatin1Char('b')));
    EXPECT_EQ(printed.at(2).trimmed(), QString(50, QLatin1Char('c')));
}

TEST_F(LogWindowsTest, HotSpotClickShowsTheHistoryAndItsDoubleClickTheDates) {
    QWidget* spot = Find("HotSpot");
    QTest::mouseClick(spot, Qt::LeftButton);
    EXPECT_EQ(Strip(), M(86));
    EXPECT_TRUE(Find("History_Dialogue")->isVisible());
    // The double-click arrives with the history already open from the first click, and the dates
    // must take over from it.
    QTest::mouseDClick(spot, Qt::LeftButton);
    EXPECT_EQ(Strip(), M(72));
    EXPECT_TRUE(Find("Statistics_Info")->isVisible());
    EXPECT_TRUE(Find("Statistics_Dialogue")->isHidden());
}

TEST_F(LogWindowsTest, LoadShowsThePickedFileAndKeepsTheConfiguredLog) {
    const QString other = folder.file(QStringLiteral("old calls.log"));
    ASSERT_TRUE(ReplaceTextLines(other, Header()));
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // The picker does not hold up the key click, so the test can go on and work it while it is
    // open.
    QTest::keyClick(viewer, Qt::Key_L, Qt::ControlModifier);
    QWidget* picker = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("Browser") && top->isVisible()) {
            picker = top;
        }
    }
    ASSERT_NE(picker, nullptr);
    // Without a purpose of its own the picker takes a double-click.
    auto* files = picker->findChild<QListWidget*>(QStringLiteral("File1"));
    ASSERT_NE(files, nullptr);
    const QList<QListWidgetItem*> found =
        files->findItems(QStringLiteral("old calls.log"), Qt::MatchExactly);
    // Exactly one match, so the row clicked below is certainly the picked file's.
    ASSERT_EQ(found.size(), 1);
    const QRect place = files->visualItemRect(found.first());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(viewer->windowTitle(), M(154) + QStringLiteral("OLD CALLS.LOG"));
    // The title has only the name in capitals. The tag keeps the full path as it was picked.
    EXPECT_EQ(viewer->tag(), other);
    // A picked log shows three lines more than its file has, whereas the configured log shows
    // exactly its own.
    EXPECT_EQ(viewer->textArea()->LineCount(), Header().size() + 3);
    EXPECT_EQ(test.program.settings.LogFilePath, logPath);
}

TEST_F(LogWindowsTest, ViewerReadsTheWindowPositionsAgainWhenActivated) {
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // The file names another settings file as well as a position, so the test can tell that only
    // the position is taken over.
    folder.Write(QStringLiteral("wendmark.ini"),
                 "[Config]\r\nFile=elsewhere.cfg\r\n[Main]\r\nLeft= 300\r\n");
    // The viewer is active after Viewer(). Going to the main window first makes the next
    // activation a real change, and that is what sets off the reading.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    EXPECT_EQ(test.program.windows.mainLeft, 300);
    // Only the positions: the settings file of this run stays.
    EXPECT_EQ(test.program.settings.SettingsFilePath, folder.file(QStringLiteral("wendmark.cfg")));
}

// Gives the visible window of that object name, or null. Windows that are hidden but not yet
// deleted are passed over.
QWidget* ShownTopLevel(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

TEST_F(LogWindowsTest, SaveAsWritesTheSessionsAsCsvThroughThePicker) {
    Click("Command2");
    LogView* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    // Goes through the picker once with the given path. The assertions inside return from the
    // lambda only, so after a failure the test goes on to the checks that follow the call.
    auto saveAs = [&](const QString& typed) {
        QTest::keyClick(viewer, Qt::Key_S, Qt::ControlModifier);
        QWidget* picker = ShownTopLevel(QStringLiteral("Browser"));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), M(kMsgSaveLogPrompt));
        auto* ok = picker->findChild<QPushButton*>(QStringLiteral("Command12(9)"));
        ASSERT_TRUE(ok && ok->isVisible());
        picker->findChild<QLineEdit*>(QStringLiteral("Text18"))->setText(typed);
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    const QString csv = folder.file(QStringLiteral("my calls.csv"));
    // A name typed without an ending gets .csv.
    saveAs(folder.file(QStringLiteral("my calls")));
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(csv, &bytes));
    const QList<QStringList> rows = testing::ReadCsv(QString::fromUtf8(bytes));
    // A row of headings and one for each of the three sessions, in the log's order. Row 1 is thus
    // the titled session and row 3 the interrupted one, marked in column 7.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].at(9), QStringLiteral("Mail and news"));
    EXPECT_EQ(rows[1].at(10), QStringLiteral("slow line"));
    EXPECT_EQ(rows[3].at(7), QStringLiteral("yes"));

    // With .log as its ending the file becomes a copy of the log, byte for byte, and not a table.
    saveAs(folder.file(QStringLiteral("copy.log")));
    QByteArray copy;
    ASSERT_TRUE(ReadFileBytes(folder.file(QStringLiteral("copy.log")), &copy));
    EXPECT_EQ(copy, Bytes());

    // The recording box answers the question of replacing with OK, not Yes.
    ASSERT_TRUE(ReplaceTextLines(csv, {QStringLiteral("mine")}));
    saveAs(csv);
    ASSERT_FALSE(test.boxes.shown.isEmpty());
    EXPECT_EQ(test.boxes.shown.last().text, csv + QLatin1Char(' ') + M(kMsgReplaceFile));
    ASSERT_TRUE(ReadFileBytes(csv, &bytes));
    // Without a Yes the file there must stay as it was, with the line end that ReplaceTextLines
    // gave it.
    EXPECT_EQ(bytes, QByteArray("mine\r\n"));
}

TEST_F(LogWindowsTest, ChartOfTheComputedRangeShowsSavesAndPrints) {
    Click("Command29");
    // An earlier start than the first session is allowed. The end is filled in by the button, and
    // the chart can be opened only after the result is computed.
    Find<QLineEdit>("Text3")->setText(test.formats.ShortDate(QDate(2026, 12, 1)));
    Click("Command32");
    Click("Command34");
    auto* chartButton = Find<QPushButton>("ChartButton");
    ASSERT_TRUE(chartButton->isVisible());
    EXPECT_EQ(chartButton->text(), M(kMsgChart));
    ASSERT_TRUE(chartButton->isEnabled()) << Find<QLabel>("Label41")->text().toStdString();
    Click("ChartButton");
    auto* chart = qobject_cast<ChartView*>(ShownTopLevel(QStringLiteral("ChartView")));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->windowTitle(), M(kMsgChartTitle));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart));
    EXPECT_FALSE(SaveScreenshot(*chart, QStringLiteral("statistics-chart")).isEmpty());

    const QString png = folder.file(QStringLiteral("chart.png"));
    chart->SaveChartTo(png);
    const QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(saved.width(), 300);
    // The day with the long session has its bar in the minutes' colour.
    bool barSeen = false;
    for (int x = 0; x < saved.width() && !barSeen; ++x) {
        for (int y = 0; y < saved.height() / 2 && !barSeen; ++y) {
            // A further pixel 5 below and one 3 to the right must have the colour too, so a thin
            // line or a letter in the same blue is not taken for a bar.
            barSeen = saved.pixelColor(x, y) == colours::kDarkBlue &&
                      saved.pixelColor(x, y + 5) == colours::kDarkBlue &&
                      saved.pixelColor(x + 3, y) == colours::kDarkBlue;
        }
    }
    EXPECT_TRUE(barSeen);

    const QString pdf = folder.file(QStringLiteral("chart.pdf"));
    qputenv("WENDMARK_PRINT_PDF", pdf.toLocal8Bit());
    chart->PrintChart();
    qunsetenv("WENDMARK_PRINT_PDF");
    // A missing file has size 0, so this also fails when nothing was printed.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // A second chart replaces the first.
    Click("ChartButton");
    // Gives the replaced chart time to close before the visible ones are counted.
    QTest::qWait(20);
    int charts = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        charts += top->objectName() == QStringLiteral("ChartView") && top->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(charts, 1);

    // Its own button, found by the name other processes use, closes it.
    const QPointer<QWidget> shown = ShownTopLevel(QStringLiteral("ChartView"));
    ASSERT_NE(shown, nullptr);
    testing::ClickButton(*shown, QStringLiteral("CloseButton"));
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
}

// A log whose first session has a data line and whose second has none: the
// details show the line, the results the volume and how many sessions it
// is from, the chart a third plot.
TEST_F(LogWindowsTest, DataLinesShowInTheDetailsTheResultsAndTheChart) {
    // A megabyte is 1048576 bytes here: 12957003 bytes are 12.36 of them, shown as 12.4, and
    // 1133210 are 1.08, shown as 1.1. Counted in millions, the first would be 13.0.
    const DataVolume volume{12957003, 1133210};
    QStringList block = Ended(kMonday, QStringLiteral(" 30 min"), QStringLiteral(" 1.20"));
    // Index 3 is the total, so the data line goes in between it and the duration.
    block.insert(3, DataLine(test.program.messages, volume));
    Write(Header() + block + Ended(kTuesday, QStringLiteral(" 5 min"), QStringLiteral(" 0.20")));

    Click("Command9");
    DoubleClickRow(0);
    EXPECT_TRUE(Find<QLabel>("Label27")->text().contains(
        QStringLiteral("Data = 12957003 bytes received, 1133210 sent (12.4 MB, 1.1 MB)")))
        << Find<QLabel>("Label27")->text().toStdString();
    Shot(QStringLiteral("history-details-data"));
    Click("Command17");
    Click("Command14");

    Click("Command29");
    Click("Command31");
    Click("Command32");
    Click("Command34");
    const QString result = Find<QLabel>("Label41")->text();
    // The volume is the last thing in the result. Only Monday's session has a data line, hence 1
    // of 2.
    EXPECT_TRUE(result.endsWith(M(kMsgDataMoved) + VolumeText(test.program.messages, volume) +
                                QStringLiteral("\n1 ") + M(kMsgOf) + QStringLiteral(" 2 ") +
                                M(kMsgSessionsHadCounts)))
        << result.toStdString();
    Shot(QStringLiteral("statistics-result-data"));

    Click("ChartButton");
    auto* chart = qobject_cast<ChartView*>(ShownTopLevel(QStringLiteral("ChartView")));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart));
    EXPECT_FALSE(SaveScreenshot(*chart, QStringLiteral("statistics-chart-data")).isEmpty());
    // The received bytes' bar, in its green, in the lowest third.
    const QImage image = chart->Render(QSize(900, 600));
    const QColor received(0, 128, 0);
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == received) {
                // At a height of 600 the lowest third begins at 400, and no pixel of this green
                // may lie above it. More than 100 of them must be there, so a few stray ones do
                // not pass for a bar.
                EXPECT_GT(y, image.height() * 2 / 3) << x;
                ++green;
            }
        }
    }
    EXPECT_GT(green, 100);
}

TEST_F(LogWindowsTest, NoSessionInTheRangeLeavesNothingToChart) {
    Click("Command29");
    // The start lies after both days in the log and the end is left empty. The result has no
    // sessions, so its chart button is off.
    Find<QLineEdit>("Text3")->setText(test.formats.ShortDate(QDate(2027, 1, 1)));
    Click("Command34");
    EXPECT_FALSE(Find<QPushButton>("ChartButton")->isEnabled());
}

}  // namespace
}  // namespace wendmark
