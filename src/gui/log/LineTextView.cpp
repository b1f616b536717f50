// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/LineTextView.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace wendmark {
namespace {

// Lines kept decoded: a few screens' worth.
constexpr qsizetype kCachedLines = 4000;
// Blank pixels beside the text. Painting, mouse positions and the scroll width must all count it,
// or clicks would miss the characters drawn.
constexpr int kMargin = 4;

}  // namespace

LineTextView::LineTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Columns are turned into pixels by multiplying with one character width, which only works
    // with a fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    viewport()->setPalette(colours);
    viewport()->setBackgroundRole(QPalette::Base);
    // Qt fills the background before each paint, so paintEvent draws just the selection and the
    // text.
    viewport()->setAutoFillBackground(true);
}

void LineTextView::SetSource(Source source) {
    source_ = std::move(source);
    // The cache goes by line number, and the same numbers now stand for other text.
    cache_.clear();
    anchor_ = cursor_ = Position{};
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

// For a text that grows at its end: cache, selection and scroll position are kept, so the lines
// known so far must not change.
void LineTextView::Extend(qsizetype lineCount, qsizetype longestLine) {
    source_.lineCount = lineCount;
    source_.longestLine = longestLine;
    UpdateScrollBars();
    viewport()->update();
}

void LineTextView::FindRest() {
    if (source_.findRest) {
        // Called once: the rest, once found, stays known.
        std::function<void()> findRest = std::move(source_.findRest);
        // A moved-from std::function is not sure to be empty, so it is cleared by hand. This
        // happens before the call, so that a nested FindRest does nothing.
        source_.findRest = nullptr;
        findRest();
    }
}

int LineTextView::LineHeight() const {
    return fontMetrics().lineSpacing();
}

int LineTextView::CharWidth() const {
    // At least 1, since widths and mouse positions are divided by it.
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

qsizetype LineTextView::FirstVisibleLine() const {
    // The bar counts lines, not pixels, so the top line is never cut.
    return verticalScrollBar()->value();
}

qsizetype LineTextView::VisibleLineCount() const {
    // Whole lines only, and at least one even in a very low window, which keeps the page step
    // above zero.
    return std::max(1, viewport()->height() / LineHeight());
}

void LineTextView::UpdateScrollBars() {
    // The last line that may stand on top: 1000 lines with 40 in sight give 960, and a text that
    // fits gives 0. Scroll bars hold an int, hence the limit below.
    const qsizetype lastFirst = std::max<qsizetype>(0, source_.lineCount - VisibleLineCount());
    verticalScrollBar()->setRange(0, int(std::min<qsizetype>(lastFirst, INT_MAX)));
    verticalScrollBar()->setPageStep(int(VisibleLineCount()));
    verticalScrollBar()->setSingleStep(1);
    // Worked out in 64 bits, as a very long line could overflow an int. 200 characters of 8 pixels
    // make 1608 with both margins; a viewport of 600 leaves 1008 to scroll.
    const qint64 textWidth = qint64(source_.longestLine) * CharWidth() + 2 * kMargin;
    const qint64 spare = std::max<qint64>(0, textWidth - viewport()->width());
    horizontalScrollBar()->setRange(0, int(std::min<qint64>(spare, INT_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(CharWidth());
}

// The reference points into the cache, which a later miss may empty, so it must be used before
// another line is asked for.
const QString& LineTextView::CachedLine(qsizetype line) const {
    auto found = cache_.constFind(line);
    if (found != cache_.cend()) {
        return *found;
    }
    // The cache is emptied as a whole, not line by line: a miss with 4001 lines held clears them,
    // and the new line is then the only one.
    if (cache_.size() > kCachedLines) {
        cache_.clear();
    }
    QString text = source_.line ? source_.line(line) : QString();
    // One cell a character: a tab shows as one blank.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return *cache_.insert(line, text);
}

void LineTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = LineHeight();
    const int charWidth = CharWidth();
    const int ascent = fontMetrics().ascent();
    const int scrolledX = horizontalScrollBar()->value();
    // Scrolled by 100 with a margin of 4 and characters 8 wide, the first column is 96 / 8 = 12.
    // It is drawn at 4 - 100 + 12 * 8 = 0, the left edge.
    const qsizetype firstColumn = std::max(0, scrolledX - kMargin) / charWidth;
    // Two more columns cover the characters cut by the left and right edges.
    const int columns = viewport()->width() / charWidth + 2;
    // The cursor may lie before the anchor after dragging upwards, so the two ends are put in
    // order first.
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    const qsizetype first = FirstVisibleLine();
    const QPalette& colours = palette();
    // One row more than fits whole, for the line cut by the lower edge.
    for (qsizetype row = 0; row <= VisibleLineCount(); ++row) {
        const qsizetype line = first + row;
        if (line >= source_.lineCount) {
            break;
        }
        const QString& text = CachedLine(line);
        const int y = int(row) * height;
        const int x0 = kMargin - scrolledX;
        if (HasSelection() && line >= from.line && line <= to.line) {
            const qsizetype begin = line == from.line ? from.column : 0;
            // One cell past the text stands for the selected line end, so that an empty line
            // within the selection shows as well.
            const qsizetype end = line == to.line ? to.column : text.size() + 1;
            painter.fillRect(QRect(x0 + int(begin) * charWidth, y,
                                   int(std::max<qsizetype>(end - begin, 0)) * charWidth, height),
                             colours.color(QPalette::Highlight));
        }
        // The line ends left of the window. This comes after the highlight, whose extra cell may
        // still be in sight.
        if (firstColumn >= text.size()) {
            continue;
        }
        painter.setPen(Qt::black);
        const QString visible = text.mid(firstColumn, columns);
        if (HasSelection() && line >= from.line && line <= to.line) {
            // The selected characters in the highlight's own text colour.
            for (qsizetype i = 0; i < visible.size(); ++i) {
                const qsizetype column = firstColumn + i;
                // The end is not included: a selection from column 2 to 5 takes columns 2, 3 and
                // 4.
                const bool selected = Position{line, column} >= from && Position{line, column} < to;
                painter.setPen(selected ? colours.color(QPalette::HighlightedText) : Qt::black);
                painter.drawText(x0 + int(column) * charWidth, y + ascent, visible.at(i));
            }
        } else {
            painter.drawText(x0 + int(firstColumn) * charWidth, y + ascent, visible);
        }
    }
}

void LineTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

LineTextView::Position LineTextView::PositionAt(const QPoint& point) const {
    // Without lines the clamp below would get an upper limit of -1, under its lower one.
    if (source_.lineCount == 0) {
        return {};
    }
    const qsizetype line = std::clamp<qsizetype>(
        FirstVisibleLine() + std::max(0, point.y()) / LineHeight(), 0, source_.lineCount - 1);
    const int x = point.x() + horizontalScrollBar()->value() - kMargin;
    // Half a cell is added so that the nearer gap between characters wins: with cells of 8, x = 11
    // gives column 1 and x = 13 gives column 2.
    const qsizetype column = std::max(0, x + CharWidth() / 2) / CharWidth();
    return Position{line, std::min(column, CachedLine(line).size())};
}

// Keeps the two ends in the order given, since the anchor has to stay put while dragging; painting
// and copying sort them.
void LineTextView::Select(Position anchor, Position cursor) {
    anchor_ = anchor;
    cursor_ = cursor;
    viewport()->update();
}

void LineTextView::SelectAll() {
    // Comes first, because it may raise the number of lines and with it the last line to select.
    FindRest();
    if (source_.lineCount == 0) {
        return;
    }
    const qsizetype last = source_.lineCount - 1;
    Select(Position{0, 0}, Position{last, CachedLine(last).size()});
}

// Equal ends give an empty text. Columns found on the screen fit the source text too, because a
// tab is replaced by exactly one blank.
QString LineTextView::SelectedText(const QString& lineEnd) const {
    const Position from = std::min(anchor_, cursor_);
    const Position to = std::max(anchor_, cursor_);
    QString text;
    for (qsizetype line = from.line; line <= to.line && line < source_.lineCount; ++line) {
        // The source's own text: the view shows tabs as blanks.
        const QString whole = source_.line(line);
        const qsizetype begin = line == from.line ? from.column : 0;
        const qsizetype end = line == to.line ? to.column : whole.size();
        text += whole.mid(begin, end - begin);
        if (line < to.line) {
            text += lineEnd;
        }
    }
    return text;
}

void LineTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const Position at = PositionAt(event->position().toPoint());
    // With Shift the old anchor stays and the selection stretches to the click; otherwise both
    // ends move there, which clears it.
    Select(event->modifiers() & Qt::ShiftModifier ? anchor_ : at, at);
}

void LineTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    // Dragging past the edge scrolls on.
    if (point.y() < 0) {
        // One line for each mouse move, scrolled before PositionAt so that the selection reaches
        // the line just brought into view.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    } else if (point.y() > viewport()->height()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    }
    Select(anchor_, PositionAt(point));
}

void LineTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click takes the whole line.
    const Position at = PositionAt(event->position().toPoint());
    Select(Position{at.line, 0}, Position{at.line, CachedLine(at.line).size()});
}

// The keys scroll the view and leave the selection where it is, apart from the one for selecting
// all.
void LineTextView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            // The bar's maximum is right only once the remaining lines are known.
            FindRest();
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Qt::Key_Left:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        default:
            if (event->matches(QKeySequence::SelectAll)) {
                SelectAll();
            }
            // Typing is discarded: the text cannot be changed.
            break;
    }
    // Unused keys are accepted as well, so none is passed on to the parent widget.
    event->accept();
}

void LineTextView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}

}  // namespace wendmark
