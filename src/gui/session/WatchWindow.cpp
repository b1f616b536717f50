// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/session/WatchWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/common/Messages.h"
#include "core/session/WatchPlacement.h"
#include "gui/common/ControlNames.h"
#include "gui/platform/WindowPlatform.h"
#include "gui/session/Alarm.h"
#include "gui/session/LiveDisplays.h"
#include "gui/session/MiniWatchForm.h"
#include "gui/session/SessionHost.h"
#include "gui/session/WatchPictures.h"

namespace wendmark {
namespace {

// Runs the frameless watch of a session and the mini watch, a second window that it owns and moves
// along with it. Labels hold the texts and pictures, and their mouse events pass through
// eventFilter, which turns them into drags or into calls that act on the session host. The
// window's width alone tells whether the watch is in its mini form; fullGeometry_ then holds the
// rectangle to return to. MoveWatch keeps the remembered place and the mini watch in step with a
// move. Where placing_ reports that the program cannot place windows, drags are left to the
// compositor.
constexpr int kWidthTwips = 3255;
constexpr int kCompactHeightTwips = 1170;
constexpr int kFullHeightTwips = 1755;
// Used for the title label and for the painted band alike, so that the pale title text stays on
// the dark band.
constexpr int kTitleHeightTwips = 255;
constexpr int kSignTwips = 240;
constexpr int kStopwatchPictureTwips = 330;

const QColor kRunningGreen(0, 128, 0);
const QColor kStoppedRed(255, 0, 0);
const QColor kTitleInk(0xf4, 0xf7, 0xfa);
const QColor kFaceInk(0x1e, 0x2a, 0x36);

void SetInk(QWidget& widget, const QColor& colour) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, colour);
    widget.setPalette(colours);
}

void SetFont(QWidget& widget, int pointSize, bool bold) {
    QFont font = widget.font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    widget.setFont(font);
}

QString TitleOf(const MessageCatalogue& messages, int name) {
    return messages[kMsgProgramName] + QLatin1Char(' ') + messages[name];
}

void ApplyTopmost(QWidget& window, bool onTop) {
    // Setting the flag hides and rebuilds the window even if nothing changes, so an equal state
    // leaves early.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        return;
    }
    // The flag makes the window anew, hidden; it comes back where it was.
    const bool shown = window.isVisible();
    const QPoint place = window.pos();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.move(place);
    if (shown) {
        window.show();
    }
}

}  // namespace

WatchWindow::WatchWindow(SessionHost& host)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      host_(host),
      context_(host.sessionWindows()),
      placing_(std::make_unique<DesktopWindowPlacing>()),
      mini_(std::make_unique<MiniWatchForm>(TitleOf(context_.messages, kMsgMiniWatch))) {
    setWindowTitle(TitleOf(context_.messages, kMsgWatch));
    // The watch starts at full height; SetFullHeight changes that later.
    resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kFullHeightTwips));
    BuildControls();
    // Lets eventFilter see presses and moves on the mini watch, which HandleMiniWatchDrag needs.
    mini_->installEventFilter(this);
    // The namespace must be written out: inside the class, the plain name finds the member
    // function ToggleMiniWatch, which takes no host.
    connect(mini_.get(), &MiniWatchForm::doubleClicked, this,
            [this] { wendmark::ToggleMiniWatch(host_); });
}

// Defined here because the unique_ptr members need the complete types of what they delete.
WatchWindow::~WatchWindow() = default;

// Places are in twips for the full-height form. The stopwatch row starts at 1260, below the
// compact height of 1170, so the compact form cuts it off by its height alone and hides no label.
void WatchWindow::BuildControls() {
    title_ = AddLabel(Twips(0, 0, 2715, kTitleHeightTwips));
    title_->setCursor(Qt::SizeAllCursor);
    SetInk(*title_, kTitleInk);
    SetFont(*title_, 8, true);
    onTop_ = AddPicture(Twips(2745, 8, kSignTwips, kSignTwips),
                        watch_pictures::OnTopPicture(TwipsToPixels(kSignTwips)));
    miniToggle_ = AddPicture(Twips(3000, 8, kSignTwips, kSignTwips),
                             watch_pictures::MiniToggle(TwipsToPixels(kSignTwips)));

    heading_ = AddLabel(Twips(120, 300, 2400, 255));
    SetFont(*heading_, 8, false);
    armedSign_ = AddPicture(Twips(2880, 300, kSignTwips, kSignTwips),
                            watch_pictures::AlarmArmedSign(TwipsToPixels(kSignTwips)));
    ringingSign_ = AddPicture(Twips(2880, 300, kSignTwips, kSignTwips),
                              watch_pictures::AlarmRingingSign(TwipsToPixels(kSignTwips)));

    elapsed_ = AddLabel(Twips(120, 555, 1560, 375));
    SetFont(*elapsed_, 13, true);
    charge_ = AddLabel(ChargePlace());
    charge_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFont(*charge_, 9, true);
    // The allowance's line, under the time and the charge, while one is set.
    allowance_ = AddLabel(Twips(120, 930, 2850, 210));
    SetFont(*allowance_, 7, false);
    allowance_->hide();
    expand_ = AddPicture(Twips(3000, 870, kSignTwips, kSignTwips),
                         watch_pictures::ExpandPicture(TwipsToPixels(kSignTwips)));

    start_ = AddPicture(Twips(180, 1290, kStopwatchPictureTwips, kStopwatchPictureTwips),
                        watch_pictures::StartPicture(TwipsToPixels(kStopwatchPictureTwips)));
    // Shares the start picture's place; ShowStopwatchRunning shows one of the two at a time.
    stop_ = AddPicture(Twips(180, 1290, kStopwatchPictureTwips, kStopwatchPictureTwips),
                       watch_pictures::StopPicture(TwipsToPixels(kStopwatchPictureTwips)));
    stop_->hide();
    stopwatch_ = AddLabel(Twips(600, 1260, 2000, 390));
    SetFont(*stopwatch_, 13, true);
    SetInk(*stopwatch_, kStoppedRed);

    // Each line lies 30 twips above the bottom edge of its form, at 1140 and 1725. At full height
    // the compact line stays in view as a divider above the stopwatch.
    for (auto [line, top] : {std::pair{&compactLine_, kCompactHeightTwips - 30},
                             std::pair{&fullLine_, kFullHeightTwips - 30}}) {
        *line = new QFrame(this);
        (*line)->setFrameShape(QFrame::HLine);
        (*line)->setFrameShadow(QFrame::Sunken);
        (*line)->setGeometry(Twips(60, top, kWidthTwips - 120, 30));
    }
    // Comes last, since it reads the pointers that the steps above fill in.
    NameControls();
}

void WatchWindow::NameControls() {
    ApplyControlNames({
        {this, "watch"},
        {title_, "TitleLabel"},
        {onTop_, "OnTopLabel"},
        {miniToggle_, "MiniToggle"},
        {heading_, "HeadingLabel"},
        {armedSign_, "AlarmArmedSign"},
        {ringingSign_, "AlarmRingingSign"},
        {elapsed_, "Label1"},
        {charge_, "Label2"},
        {expand_, "ExpandPicture"},
        {allowance_, "AllowanceLabel"},
        {start_, "StartPicture"},
        {stop_, "StopPicture"},
        {stopwatch_, "Label7"},
        {compactLine_, "Line1"},
        {fullLine_, "Line2"},
    });
}

// The watch is the label's parent and deletes it. The event filter is what makes title drags and
// picture clicks work, so a label made without this method would miss them.
QLabel* WatchWindow::AddLabel(const QRect& place) {
    auto* label = new QLabel(this);
    label->setGeometry(place);
    SetInk(*label, kFaceInk);
    label->installEventFilter(this);
    return label;
}

QLabel* WatchWindow::AddPicture(const QRect& place, const QPixmap& picture) {
    QLabel* label = AddLabel(place);
    label->setPixmap(picture);
    return label;
}

void WatchWindow::SetTitleTexts(const MessageCatalogue& messages) {
    const QChar space = QLatin1Char(' ');
    heading_->setText(messages[kMsgTimeOnLine]);
    title_->setText(space + messages[kMsgProgramName] + space + messages[kMsgWatch] + space);
}

void WatchWindow::ShowElapsed(const QString& elapsedText) {
    elapsed_->setText(elapsedText);
    SetChargeText(charge_->text());  // the room left beside it has changed
    // The charge label may hold a line break from its two-line layout. It is flattened here, so
    // that the mini watch has the time on its first line and the whole charge on its second.
    mini_->SetText(elapsedText + QLatin1Char('\n') +
                   QString(charge_->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Follows the new text, because the place is worked out from the mini watch's size.
    PlaceMiniWatch();
}

QString WatchWindow::ElapsedShown() const {
    return elapsed_->text();
}

void WatchWindow::ClearElapsed() {
    elapsed_->clear();
}

// The charge's place while its text is short. SetChargeText starts from it on each call, so a
// field that has grown shrinks back once the text is shorter.
QRect WatchWindow::ChargePlace() {
    return Twips(1710, 555, 1230, 375);
}

void WatchWindow::ShowCharge(const QString& amountText, const QString& currencyWord) {
    // Only the bare amount goes in here, while ShowElapsed copies the charge label with its
    // currency word.
    mini_->SetText(elapsed_->text() + QLatin1Char('\n') + amountText);
    PlaceMiniWatch();
    SetChargeText(amountText + QLatin1Char(' ') + currencyWord);
}

// An empty text hides the line. The tooltip repeats the text, so that a line too long for the
// label can still be read.
void WatchWindow::ShowAllowance(const QString& text) {
    if (allowance_->text() != text) {
        allowance_->setText(text);
        allowance_->setToolTip(text);
    }
    allowance_->setVisible(!text.isEmpty());
}

QString WatchWindow::AllowanceShown() const {
    // Asks whether the label would show if the watch did, so the answer holds while the watch
    // itself is hidden.
    return allowance_->isVisibleTo(this) ? allowance_->text() : QString();
}

void WatchWindow::ShowChargeNote(const QString& note) {
    // The note takes the charge's place and is fitted like it; the mini watch gets it with the
    // next ShowElapsed.
    SetChargeText(note);
}

void WatchWindow::SetChargeText(const QString& text) {
    // The field keeps its right edge and grows to the left, up to the
    // elapsed time's text; what does not fit there is set smaller, and
    // then on two lines (the amount above the currency word), so the whole
    // amount and the currency word always show.
    constexpr int kPointSize = 9;
    constexpr int kSmallestPointSize = 5;
    const QRect home = ChargePlace();
    const int gap = TwipsToPixels(60);
    // An empty time is measured as "0:00:00", which keeps room for the time to come.
    const QString elapsed =
        elapsed_->text().isEmpty() ? QStringLiteral("0:00:00") : elapsed_->text();
    // In twips, with the charge's home at 1710: if the time ends at 1400, the charge may start
    // from 1460; if it ends at 1900, the limit stays 1710. The room is thus never smaller than the
    // home place.
    const int leftmost = std::min(
        home.left(), elapsed_->x() + elapsed_->fontMetrics().horizontalAdvance(elapsed) + gap);
    const int room = home.right() - leftmost;
    // ShowElapsed passes the label's own text back in, so a break from an earlier layout is
    // removed before fitting anew.
    const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // After the sign space that a non-negative amount begins with.
    const qsizetype split = oneLine.indexOf(QLatin1Char(' '), 1);
    // For " 0.15 EUR" the search skips the leading space and finds the one at index 5, giving "
    // 0.15" above "EUR". A text without such a space stays on one line.
    const QString twoLines =
        split > 0 ? oneLine.left(split) + QLatin1Char('\n') + oneLine.mid(split + 1) : oneLine;
    QFont font = charge_->font();
    QString shown = oneLine;
    int width = home.width();
    // One line is tried from 9 points down to 5 before two lines are tried at all, so one line at
    // 5 points wins over two lines at 9.
    for (const QString& candidate : {oneLine, twoLines}) {
        bool fits = false;
        for (int size = kPointSize; size >= kSmallestPointSize && !fits; --size) {
            font.setPointSize(size);
            const QFontMetrics metrics(font);
            int widest = 0;
            const QStringList lines = candidate.split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                widest = std::max(widest, metrics.horizontalAdvance(line) + gap);
            }
            fits = widest <= room && int(lines.size()) * metrics.lineSpacing() <= home.height();
            // Stored on each try, fitting or not: if nothing fits, two lines at the smallest size
            // remain as the result.
            shown = candidate;
            width = widest;
        }
        if (fits) {
            break;
        }
    }
    charge_->setFont(font);
    charge_->setText(shown);
    // With the right edge at pixel 195, a home width of 82 and a text 110 wide, the field starts
    // at 85. The gap is the lower bound, so it never runs past the window's left edge.
    const int left = std::max(home.right() - std::max(width, home.width()), gap);
    charge_->setGeometry(QRect(QPoint(left, home.top()), home.bottomRight()));
}

void WatchWindow::ShowStopwatch(const QString& text) {
    if (stopwatch_->text() != text) {
        stopwatch_->setText(text);
    }
}

void WatchWindow::ShowStopwatchRunning(bool running) {
    stop_->setVisible(running);
    start_->setVisible(!running);
    SetInk(*stopwatch_, running ? kRunningGreen : kStoppedRed);
}

bool WatchWindow::IsFullHeight() const {
    // The pixel height is the only record of the form. In the mini form the height is the
    // toggle's, so this gives false.
    return height() == TwipsToPixels(kFullHeightTwips);
}

void WatchWindow::SetFullHeight(bool full) {
    if (IsMini()) {
        // The mini form keeps its small size; the new height waits in the saved rectangle until
        // ToggleMiniWatch restores it.
        fullGeometry_.setHeight(TwipsToPixels(full ? kFullHeightTwips : kCompactHeightTwips));
        return;
    }
    resize(width(), TwipsToPixels(full ? kFullHeightTwips : kCompactHeightTwips));
    // A watch in a bottom corner grows past the screen's edge otherwise.
    PlaceInsideScreen(pos());
}

void WatchWindow::ShowArmedSign(bool shown) {
    armedSign_->setVisible(shown);
}

void WatchWindow::ShowRingingSign(bool shown) {
    ringingSign_->setVisible(shown);
    // Both alarm signs share one place, so the ringing one must lie on top to be seen.
    ringingSign_->raise();
}

bool WatchWindow::IsMini() const {
    // True once ToggleMiniWatch has shrunk the window to the toggle picture, 240 twips wide
    // against 3255. Setting the window's width elsewhere would change this answer.
    return width() == miniToggle_->width();
}

void WatchWindow::ToggleMiniWatch() {
    // A window manager may report a hidden window at the screen's origin:
    // where the watch is is taken while it is still shown.
    const QRect shownAt = geometry();
    hide();
    // Pending events are handled while the watch is hidden, so other handlers can run at this
    // point, before the form is switched.
    QCoreApplication::processEvents();
    if (IsMini()) {
        // The watch returns to where it stood when it became mini, not to where it was dragged
        // since. The height may have changed meanwhile through SetFullHeight, hence the fitting to
        // the screen that follows.
        setGeometry(fullGeometry_);
        PlaceInsideScreen(fullGeometry_.topLeft());
        miniToggle_->move(fullTogglePlace_);
        miniToggle_->unsetCursor();
        mini_->hide();
    } else {
        fullGeometry_ = shownAt;
        fullTogglePlace_ = miniToggle_->pos();
        // At the window's corner the toggle fills the shrunken window exactly and is all that
        // shows of the watch.
        miniToggle_->move(0, 0);
        miniToggle_->setCursor(Qt::UpArrowCursor);
        resize(miniToggle_->size());
        // Comes after the resize, because the mini watch is placed by the watch's current
        // geometry.
        MoveWatch(shownAt.topLeft());
        mini_->show();
    }
    show();
    // Needs the watch shown first: ApplyTopmost shows a window again only if it was visible before
    // the flag changed.
    ApplyOnTop(context_.settings.WatchOnTop != 0);
    update();
}

void WatchWindow::ShowWithMiniWatch() {
    show();
    // The mini watch comes back only in the mini form; at other times it stays hidden.
    if (IsMini()) {
        mini_->show();
    }
}

void WatchWindow::HideWithMiniWatch() {
    mini_->hide();
    hide();
}

void WatchWindow::ApplyOnTop(bool onTop) {
    // Where the desktop keeps no window above the others, making the windows
    // anew would only let the compositor put them somewhere else.
    if (!placing_->PlacesWindows()) {
        return;
    }
    ApplyTopmost(*this, onTop);
    ApplyTopmost(*mini_, onTop);
}

void WatchWindow::MoveWatch(QPoint topLeft) {
    // The move must come first, as the next two steps read the window's new position.
    move(topLeft);
    RememberPlace();
    PlaceMiniWatch();
}

void WatchWindow::PlaceInsideScreen(QPoint topLeft) {
    // Uses the current size, so a caller that also resizes must do that before.
    MoveWatch(KeepInsideScreen(topLeft, size(), ScreenAreaAt(topLeft)));
}

QRect WatchWindow::ScreenAreaAt(QPoint topLeft) const {
    // Judged by where the watch would lie, not where it is, so a drag onto another screen is
    // fitted to that one.
    return AvailableScreenArea(QRect(topLeft, size()));
}

void WatchWindow::UseWindowPlacing(std::unique_ptr<WindowPlacing> placing) {
    // Takes ownership and drops the placing made in the constructor.
    placing_ = std::move(placing);
}

void WatchWindow::RememberPlace() {
    context_.windows.watchLeft = PixelsToTwips(x());
    context_.windows.watchTop = PixelsToTwips(y());
}

void WatchWindow::PlaceMiniWatch() {
    mini_->move(MiniWatchPlace(geometry(), mini_->size(), ScreenAreaAt(pos())));
}

void WatchWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    watch_pictures::PaintBackground(painter, rect(), TwipsToPixels(kTitleHeightTwips));
}

void WatchWindow::BeginDrag(DragHandle handle, QPoint globalPos) {
    drag_ = handle;
    // A press at (510, 305) on a watch at (500, 300) gives (10, 5); a pointer at (530, 325) then
    // puts the watch at (520, 320), so it does not jump under the pointer.
    dragOffset_ = globalPos - pos();
    pressedAt_ = globalPos;
    systemMoveOffered_ = false;
}

void WatchWindow::DragTo(QPoint globalPos) {
    // Where the program cannot place its windows, only the compositor can
    // move them; the program's own drag, which keeps the watch on the screen
    // and takes the mini watch along, serves everywhere else.
    if (!placing_->PlacesWindows()) {
        OfferSystemMove(*this, globalPos);
        return;
    }
    QPoint place = globalPos - dragOffset_;
    // Only a drag by the title is held inside the screen; by its face the watch may be pushed past
    // the edge.
    if (drag_ == DragHandle::Title) {
        place = KeepInsideScreen(place, size(), ScreenAreaAt(place));
    }
    MoveWatch(place);
}

void WatchWindow::OfferSystemMove(QWidget& window, QPoint globalPos) {
    // One offer is made for each press, and only after a real move. With a drag distance of 10, an
    // offset of (6, 3) counts 9 and waits, while (6, 4) counts 10 and starts, so a click with a
    // slight shake stays a click.
    if (systemMoveOffered_ ||
        (globalPos - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    systemMoveOffered_ = true;
    placing_->StartSystemMove(window);
}

// The mini watch follows the watch where the program places windows; where
// it cannot, the mini watch is moved on its own like any window.
bool WatchWindow::HandleMiniWatchDrag(QEvent* event) {
    if (placing_->PlacesWindows() ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        pressedAt_ = mouse->globalPosition().toPoint();
        systemMoveOffered_ = false;
    } else if (event->type() == QEvent::MouseMove && mouse->buttons().testFlag(Qt::LeftButton)) {
        OfferSystemMove(*mini_, mouse->globalPosition().toPoint());
    }
    // The event is only watched, not used up, so the mini watch still gets it.
    return false;
}

void WatchWindow::EndDrag() {
    // Read before the handle is cleared. Only a title drag places the alarm window anew.
    const bool byTitle = drag_ == DragHandle::Title;
    drag_ = DragHandle::None;
    if (byTitle) {
        PlaceAlarmWindow(host_);
    }
}

void WatchWindow::mousePressEvent(QMouseEvent* event) {
    // Presses on most labels end up here as well, since a plain QLabel ignores them and Qt passes
    // them on to the parent. The title's do not, as eventFilter takes them.
    if (event->button() == Qt::LeftButton) {
        BeginDrag(DragHandle::Face, event->globalPosition().toPoint());
    }
}

void WatchWindow::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ != DragHandle::None && event->buttons().testFlag(Qt::LeftButton)) {
        DragTo(event->globalPosition().toPoint());
    }
}

void WatchWindow::mouseReleaseEvent(QMouseEvent*) {
    EndDrag();
}

bool WatchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mini_.get()) {
        return HandleMiniWatchDrag(event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (watched == title_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                BeginDrag(DragHandle::Title,
                          static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                // Passing the press on would let mousePressEvent turn the title drag into a face
                // drag.
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick:
            return HandlePictureDoubleClick(watched);
        case QEvent::MouseButtonRelease:
            if (HandlePictureClick(watched)) {
                // The press on the picture had begun a face drag, and mouseReleaseEvent will not
                // see this release, so the drag is ended here.
                EndDrag();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool WatchWindow::HandlePictureDoubleClick(QObject* picture) {
    // Qt sends press, release, double click and release. That last release would count as one more
    // click on the stopwatch, so it is marked to be dropped; a double click elsewhere clears the
    // mark.
    swallowNextRelease_ = picture == start_ || picture == stop_;
    if (picture == armedSign_ || picture == ringingSign_) {
        ToggleAlarmWindow(host_, picture == ringingSign_ ? AlarmSign::Ringing : AlarmSign::Armed);
    } else if (picture == miniToggle_) {
        wendmark::ToggleMiniWatch(host_);
    } else if (picture == expand_) {
        ToggleWatchHeight(host_);
    } else if (picture == start_) {
        // On the stopwatch pictures a double click calls the opposite of what HandlePictureClick
        // does for the same picture.
        StopStopwatch(host_);
    } else if (picture == stop_) {
        StartStopwatch(host_);
    } else if (picture == onTop_) {
        ToggleOnTop(host_);
    } else {
        return false;
    }
    return true;
}

bool WatchWindow::HandlePictureClick(QObject* picture) {
    if (picture != start_ && picture != stop_) {
        // Other pictures act on double clicks only; their release goes on to mouseReleaseEvent,
        // which ends the drag.
        return false;
    }
    if (swallowNextRelease_) {
        swallowNextRelease_ = false;
        return true;
    }
    if (picture == start_) {
        StartStopwatch(host_);
    } else {
        StopStopwatch(host_);
    }
    return true;
}

void WatchWindow::closeEvent(QCloseEvent* event) {
    RememberPlace();
    // Has to be read before the mini watch closes, after which it would give 0 in either form.
    context_.windows.watchState = mini_->isVisible() ? 1 : 0;
    mini_->close();
    event->accept();
}

}  // namespace wendmark
