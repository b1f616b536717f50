// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/LogView.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/log/CsvExport.h"
#include "core/log/SessionLog.h"
#include "core/platform/FileLookup.h"
#include "gui/common/ControlNames.h"
#include "gui/common/Pictures.h"
#include "gui/log/CutShortGuard.h"
#include "gui/log/LineTextView.h"
#include "gui/platform/Printer.h"
#include "gui/platform/WindowPlatform.h"

namespace wendmark {
namespace {

// The printed lines of a piece: its own line breaks, and one after it.
QStringList PrintedLines(const QString& piece) {
    // The pair comes first in the pattern, so "a\r\nb" splits into two lines and not into three
    // with an empty one between. A piece that ends in a break gives an empty last line, and an
    // empty piece gives one empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return piece.split(lineEnd);
}

// A font in which the longest printed line fits the page's width.
QFont PrintFont(QPrinter& printer, const QStringList& pieces) {
    qsizetype longest = 1;
    for (const QString& piece : pieces) {
        for (const QString& line : PrintedLines(piece)) {
            longest = std::max(longest, line.size());
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    const qreal width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    // Measuring on the printer gives the advance in the same device pixels as `width`. One "M"
    // times the count is enough because the font is fixed-width.
    const qreal needed =
        QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('M')) * qreal(longest);
    if (needed > width) {
        font.setPointSizeF(std::max<qreal>(3, 10 * width / needed));
    }
    return font;
}

}  // namespace

bool PrintPiecesOn(QPrinter& printer, const QStringList& pieces) {
    const QFont font = PrintFont(printer, pieces);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const qreal bottom = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // `drawText` takes the baseline, so the first one lies an ascent below the top edge; at 0 the
    // letters would stand above the page.
    qreal y = metrics.ascent();
    for (const QString& piece : pieces) {
        for (const QString& line : PrintedLines(piece)) {
            // Tested before drawing, so a new page starts only when a line is waiting for it. With
            // an ascent of 80, a descent of 20, a spacing of 100 and a bottom of 1000, the tenth
            // baseline is 980 and still fits; the eleventh, at 1080, opens the next page.
            if (y + metrics.descent() > bottom) {
                printer.newPage();
                y = metrics.ascent();
            }
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }
    return painter.end();
}

// The order of the steps matters: `NameControls` needs the menus and the panel, the first size is
// measured from the text view and the menu bar, and `resizeEvent` moves the progress panel, which
// must exist by then.
LogView::LogView(LogWindowContext context, ViewerPlaces places, PickFile pickFile,
                 PickFile pickTarget)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      context_(std::move(context)),
      places_(std::move(places)),
      pickFile_(std::move(pickFile)),
      pickTarget_(std::move(pickTarget)) {
    setWindowIcon(ProgramIcon());
    textView_ = new LineTextView(this);
    setCentralWidget(textView_);
    BuildMenus();
    BuildProgressPanel();
    NameControls();
    PlaceAtStoredRectangle();
    // An interval of zero fires when the event loop has handled what is waiting, so clicks and
    // paints get their turn between two steps of the search. `Show` starts the timer when lines
    // are still to be found.
    lineFinder_.setInterval(0);
    connect(&lineFinder_, &QTimer::timeout, this, &LogView::FindMoreLines);
    // Both callbacks look at `text_` when they are called, so they speak of the log shown then and
    // not of the one present at construction.
    new CutShortGuard(
        textView_->viewport(), [this] { return text_.CutShort(); }, [this] { ShowWhatIsLeft(); });
}

void LogView::BuildMenus() {
    const MessageCatalogue& m = context_.messages;
    auto add = [this](QMenu* menu, int text, QKeySequence keys) {
        QAction* action = menu->addAction(context_.messages[text]);
        action->setShortcut(keys);
        // The shortcut works wherever the focus is within this window, with the menu closed too.
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    fileMenu_ = menuBar()->addMenu(m[kMsgMenuFile]);
    loadAction_ = add(fileMenu_, kMsgMenuLoad, QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(loadAction_, &QAction::triggered, this, &LogView::Load);
    saveAsAction_ = add(fileMenu_, kMsgMenuSaveAs, QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAsAction_, &QAction::triggered, this, &LogView::SaveAs);
    printAction_ = add(fileMenu_, kMsgMenuPrint, QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printAction_, &QAction::triggered, this, &LogView::PrintLog);
    fileMenuSeparator_ = fileMenu_->addSeparator();
    closeAction_ = add(fileMenu_, kMsgMenuQuit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(closeAction_, &QAction::triggered, this, &LogView::CloseViewer);
    editMenu_ = menuBar()->addMenu(m[kMsgMenuEdit]);
    copyAction_ = add(editMenu_, kMsgMenuCopy, QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copyAction_, &QAction::triggered, this, &LogView::CopySelection);
    printSelectionAction_ =
        add(editMenu_, kMsgMenuPrintSelection, QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(printSelectionAction_, &QAction::triggered, this, &LogView::PrintSelection);
}

void LogView::NameControls() {
    ApplyControlNames({
        {this, "LogView"},
        {textView_, "Text1"},
        {fileMenu_, "Menu_File"},
        {loadAction_, "Menu_Load"},
        {saveAsAction_, "Menu_SaveAs"},
        {printAction_, "Menu_Print"},
        {fileMenuSeparator_, "Menu_Seperator"},
        {closeAction_, "Menu_Close"},
        {editMenu_, "Menu_Edit"},
        {copyAction_, "Menu_Copy"},
        {printSelectionAction_, "Menu_PrintSelText"},
        {progressPanel_, "Picture1"},
        {progressLabel_, "Label1"},
    });
}

void LogView::BuildProgressPanel() {
    progressPanel_ = new QFrame(this);
    progressPanel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child widget paints no background of its own by default; without this the log's lines
    // would show through the panel.
    progressPanel_->setAutoFillBackground(true);
    progressPanel_->resize(Twips(0, 0, 3600, 900).size());
    progressLabel_ = new QLabel(progressPanel_);
    progressLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    progressLabel_->setAlignment(Qt::AlignCenter);
    progressLabel_->setWordWrap(true);
    progressLabel_->setGeometry(progressPanel_->rect().adjusted(8, 8, -8, -8));
    // Hidden explicitly, so that showing the window does not bring the panel up with it;
    // `PrintText` shows it.
    progressPanel_->hide();
}

void LogView::CentreProgressPanel() {
    // The position is relative to the whole window, menu bar included: a panel 240 wide in a
    // window 800 wide starts at 280.
    progressPanel_->move((width() - progressPanel_->width()) / 2,
                         (height() - progressPanel_->height()) / 2);
}

void LogView::PlaceAtStoredRectangle() {
    const WindowSettings& w = places_.windows;
    move(TwipsPoint(w.viewerLeft, w.viewerTop));
    // Both measures must be above zero; if either is not, the size is worked out below, while the
    // stored position still holds.
    if (w.viewerWidth > 0 && w.viewerHeight > 0) {
        resize(Twips(0, 0, w.viewerWidth, w.viewerHeight).size());
        return;
    }
    // A size never stored: a log's lines, 80 columns and 25 of them, in the
    // text's own font, on the screen.
    constexpr int kColumns = 80;
    constexpr int kLines = 25;
    const QFontMetrics metrics(textView_->font());
    const int frame = 2 * textView_->frameWidth() + 8;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With digits 8 pixels wide, a 1 pixel frame and a 16 pixel scroll bar, the width is 640 + 10
    // + 16 = 666. The height is reckoned the same way from the line spacing, with the menu bar
    // added.
    QSize first(
        kColumns * metrics.horizontalAdvance(QLatin1Char('0')) + frame + scrollBar,
        kLines * metrics.lineSpacing() + frame + scrollBar + menuBar()->sizeHint().height());
    const QRect area = AvailableScreenArea(QRect(pos(), first));
    // An empty area would cut the window down to nothing, so the computed size is then kept as it
    // is.
    if (!area.isEmpty()) {
        first = first.boundedTo(area.size());
    }
    resize(first);
}

void LogView::StoreRectangle() {
    WindowSettings& w = places_.windows;
    // The position is taken with the frame and the size without it, because `move` and `resize` in
    // `PlaceAtStoredRectangle` read them so. Storing the inner position instead would shift the
    // window by its title bar at every reopening.
    const QPoint topLeft = frameGeometry().topLeft();
    w.viewerLeft = PixelsToTwips(topLeft.x());
    w.viewerTop = PixelsToTwips(topLeft.y());
    w.viewerWidth = PixelsToTwips(width());
    w.viewerHeight = PixelsToTwips(height());
}

void LogView::Show(const QString& path) {
    tag_ = path;
    SessionLog sessionLog = context_.openLog();
    text_ = ReadViewerTextOrTell(sessionLog, path, context_.messages);
    // The source reads the member through its address, which stays the same when another text is
    // assigned to `text_`; the text is not copied for the view.
    const ViewerText* shown = &text_;
    textView_->SetSource(LineTextView::Source{
        shown->KnownLineCount(), [shown](qsizetype line) { return shown->Line(line); },
        shown->LongestKnownLine(), [this] { FindRestOfLines(); }});
    // The search may still be running for the log shown before, so a text that is already whole
    // must stop the timer and not merely leave it alone.
    if (text_.Whole()) {
        lineFinder_.stop();
    } else {
        lineFinder_.start();
    }
    setWindowTitle(context_.messages[kMsgSessionLogCaption] + FileNamePart(path).toUpper());
}

void LogView::ShowWhatIsLeft() {
    // What is shown is no longer the file: nothing of it stays in sight
    // while the box says so, then what is left of the file shows.
    lineFinder_.stop();
    // The source goes before the text it reads: with no lines in the view, a repaint during the
    // box has nothing to ask of the emptied `text_`.
    textView_->SetSource({});
    text_ = ViewerText();
    SessionLog sessionLog = context_.openLog();
    // Always told: the answer is the box, whatever it returns.
    static_cast<void>(ToldCutShort(sessionLog, tag_, true));
    Show(tag_);
}

// Called after a read, since a check made before it would miss a cut that happens meanwhile. True
// means that the log has been loaded anew, so the caller must drop whatever it took from the old
// text.
bool LogView::ShowWhatIsLeftIfCut() {
    if (!text_.CutShort()) {
        return false;
    }
    ShowWhatIsLeft();
    return true;
}

void LogView::FindMoreLines() {
    text_.FindMore();
    // The reload has already given the view a new source and set the timer for it, so nothing here
    // may touch either after that.
    if (ShowWhatIsLeftIfCut()) {
        return;
    }
    // `Extend` and not `SetSource`, so that the reader's place and selection survive each step of
    // the search.
    textView_->Extend(text_.KnownLineCount(), text_.LongestKnownLine());
    if (text_.Whole()) {
        lineFinder_.stop();
    }
}

// The text view calls this through `findRest`. Going on through `FindMoreLines` gives it the same
// check for a cut file, the same `Extend` and the same stopping of the timer.
void LogView::FindRestOfLines() {
    text_.FindAll();
    FindMoreLines();
}

void LogView::OpenLog(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Done at each opening, so a viewer that is already open goes back to its stored place;
    // `LoadIntoViewer` leaves the window where it is.
    PlaceAtStoredRectangle();
    Show(path);
    CentreProgressPanel();
    QApplication::restoreOverrideCursor();
    show();
    raise();
    activateWindow();
}

void LogView::LoadIntoViewer(const QString& path) {
    Show(path);
}

void LogView::Load() {
    if (pickFile_) {
        pickFile_(tag_, [this](const QString& path) { LoadIntoViewer(path); });
    }
}

void LogView::SaveAs() {
    // The constructor's default is an empty function, and calling one would throw; without a
    // picker the entry does nothing.
    if (pickTarget_) {
        pickTarget_(tag_, [this](const QString& path) { SaveLogTo(path); });
    }
}

void LogView::SaveLogTo(const QString& path) {
    const MessageCatalogue& m = context_.messages;
    // Asked before the wait cursor is set and before anything is written; a refusal leaves the
    // existing file as it was.
    if (!MayReplaceFile(context_.boxes, m, path)) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FileError error;
    const bool saved =
        SaveLogAs(tag_, path, {tag_, context_.openLog().Path()},
                  RecordContext{m, context_.formats, context_.timeSeparator}, &error);
    // Restored before the failure box, so that the user does not answer it under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!saved) {
        context_.boxes.Show(FileErrorText(error, m), m[kMsgProgramName], MessageIcon::Exclamation,
                            MessageButtons::Ok);
    }
}

// The callers pass a copy they have already read and checked, so a reload during the
// `processEvents` calls does not change what is printed.
void LogView::PrintText(int progressMessage, const QString& text) {
    progressLabel_->setText(context_.messages[progressMessage] + QLatin1Char('\n') + tag_);
    CentreProgressPanel();
    progressPanel_->show();
    progressPanel_->raise();
    // Printing keeps the event loop from running, so the panel must be painted now or it would not
    // be seen until the work is over.
    QCoreApplication::processEvents();
    const std::unique_ptr<QPrinter> printer = OpenDefaultPrinter();
    const bool printed = PrintPiecesOn(*printer, PrintPieces(text));
    QCoreApplication::processEvents();
    progressPanel_->hide();
    if (!printed) {
        context_.boxes.Show(context_.messages[kMsgPrintFailed], context_.messages[kMsgProgramName],
                            MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

void LogView::PrintLog() {
    // The text is read first and checked afterwards: if the file was cut short, this copy is
    // thrown away and nothing is printed.
    const QString text = text_.WholeText();
    if (!ShowWhatIsLeftIfCut()) {
        PrintText(kMsgPrintingLog, text);
    }
}

void LogView::PrintSelection() {
    // The selection, or the whole text when nothing is selected.
    const QString text = textView_->HasSelection() ? textView_->SelectedText(QStringLiteral("\r\n"))
                                                   : text_.WholeText();
    if (!ShowWhatIsLeftIfCut()) {
        PrintText(kMsgPrintingSelection, text);
    }
}

void LogView::CopySelection() {
    // Without a selection the clipboard keeps what it has; `PrintSelection` takes the whole text
    // in that case.
    if (!textView_->HasSelection()) {
        return;
    }
    const QString text = textView_->SelectedText(QStringLiteral("\n"));
    if (!ShowWhatIsLeftIfCut()) {
        QApplication::clipboard()->setText(text);
    }
}

void LogView::CloseViewer() {
    // `processEvents` below can deliver a second request to close while the first is under way;
    // without the flag, `closed` would be emitted twice.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Taken while the window is still on the screen, before `hide`.
    StoreRectangle();
    hide();
    QCoreApplication::processEvents();
    // The viewer's place is a convenience: a file that cannot be written
    // keeps the place it had.
    places_.save();
    emit closed();
    // The deletion waits for the event loop, so the slots of `closed` and the callers still on the
    // stack, such as `closeEvent`, find the object alive.
    deleteLater();
}

void LogView::closeEvent(QCloseEvent* event) {
    // Closing from the title bar or from outside is the Quit entry.
    event->ignore();
    CloseViewer();
}

void LogView::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event comes when the window loses the focus as well as when it gains it; only the gain
    // leads to a reread.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Another run of the program may have placed the windows anew.
        places_.reread();
    }
}

void LogView::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    CentreProgressPanel();
}

}  // namespace wendmark
