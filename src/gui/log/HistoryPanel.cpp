// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/HistoryPanel.h"

#include <QApplication>
#include <QKeyEvent>

#include <optional>

#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/common/Twips.h"
#include "core/log/CommentLines.h"
#include "gui/common/ControlNames.h"
#include "gui/common/Style.h"
#include "gui/common/WindowHost.h"
#include "gui/log/CutShortGuard.h"

namespace wendmark {
namespace {

// Shows the sessions of the log in a panel and lets the user look into one, retitle it, comment on
// it or delete it. One set of child widgets serves each page: view_ says which page is up, and
// ShowControls leaves just that page's widgets visible. The list pages read the log and hand its
// text to the model. The details page reads the log anew and fills shown_, currentTitle_ and
// currentComment_, which editing and deleting rely on, so it has to come first. After a save or a
// deletion the log is read again for the session list.
constexpr int kPanelWidth = 5025;
constexpr int kPanelHeight = 3495;
constexpr int kButtonTop = 3030;
constexpr int kContentWidth = 4905;
constexpr qsizetype kCommentLineWidth = 200;  // characters a line in the comment box

// The hourglass for as long as the object lives.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single override. Nesting is fine, since
    // Qt keeps the override cursors on a stack.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The catalogue and the host are kept as references and must outlive the panel, while the history
// is the panel's own. The panel starts hidden, and most of its buttons have no caption until
// AssignTexts runs.
HistoryPanel::HistoryPanel(const MessageCatalogue& messages, SessionHistory history,
                           MainWindowView& host, QWidget* parent)
    : QWidget(parent), messages_(messages), host_(host), history_(std::move(history)) {
    resize(Twips(0, 0, kPanelWidth, kPanelHeight).size());
    SetColours(*this, colours::kLightGrey, Qt::black);

    entries_ = new SessionListModel(this);
    sessionList_ = new QListView(this);
    sessionList_->setGeometry(Twips(60, 60, kContentWidth, 2850));
    sessionList_->setModel(entries_);
    // Holds because ShowList gives the list one grid size for its entries; the view then need not
    // measure each of them.
    sessionList_->setUniformItemSizes(true);
    sessionList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sessionList_->setFont(PointFont(8.25));
    // An entry names both ends of its session: never cut it.
    sessionList_->setTextElideMode(Qt::ElideNone);
    sessionList_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sessionList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetColours(*sessionList_, Qt::white, Qt::black);
    // Key presses reach the list widget itself, paints its viewport: hence this filter on the list
    // and the guard below on the viewport, which also owns the guard.
    sessionList_->installEventFilter(this);
    connect(sessionList_, &QListView::doubleClicked, this, &HistoryPanel::ShowSessionDetails);
    new CutShortGuard(
        sessionList_->viewport(), [this] { return entries_->CutShort(); },
        [this] { ShowCutShortListAgain(); });

    detailsTitle_ = new QLabel(this);
    detailsTitle_->setFont(PointFont(9.75, true));
    SetTextColour(*detailsTitle_, colours::kDarkRed);
    detailsText_ = new QLabel(this);
    detailsText_->setGeometry(Twips(60, 420, kContentWidth, 2490));
    detailsText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detailsText_->setWordWrap(true);
    // Titles and comments are free text, so anything in them that looks like markup has to appear
    // as it was typed.
    detailsText_->setTextFormat(Qt::PlainText);
    detailsText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    detailsText_->setMargin(4);
    detailsText_->setFont(PointFont(8.25));
    SetColours(*detailsText_, Qt::white, colours::kDarkBlue);

    promptLabel_ = new QLabel(this);
    promptLabel_->setGeometry(Twips(60, 120, kContentWidth, 300));
    promptLabel_->setFont(PointFont(8.25, true));
    titleField_ = new QLineEdit(this);
    titleField_->setGeometry(Twips(60, 480, kContentWidth, 330));
    SetColours(*titleField_, Qt::white, Qt::black);
    // A one-line field has a signal for Return; the comment box has none, so eventFilter catches
    // the key there.
    connect(titleField_, &QLineEdit::returnPressed, this, &HistoryPanel::SaveTitle);
    commentField_ = new QPlainTextEdit(this);
    commentField_->setGeometry(Twips(60, 480, kContentWidth, 2430));
    commentField_->installEventFilter(this);
    SetColours(*commentField_, Qt::white, Qt::black);

    // Three places in the button row are used twice: mode and delete, details and title, close and
    // back. ShowControls never shows both buttons of such a pair on one page; a new page must keep
    // to that.
    modeButton_ = MakeButton(Twips(60, kButtonTop, 1095, 375));
    detailsButton_ = MakeButton(Twips(1290, kButtonTop, 1095, 375));
    closeButton_ = MakeButton(Twips(3870, kButtonTop, 1095, 375));
    deleteButton_ = MakeButton(Twips(60, kButtonTop, 1095, 375));
    titleButton_ = MakeButton(Twips(1290, kButtonTop, 1095, 375));
    commentButton_ = MakeButton(Twips(2520, kButtonTop, 1095, 375));
    backButton_ = MakeButton(Twips(3870, kButtonTop, 1095, 375));
    connect(modeButton_, &QPushButton::clicked, this, &HistoryPanel::ModeButtonClicked);
    connect(closeButton_, &QPushButton::clicked, this, &HistoryPanel::CloseButtonClicked);
    connect(detailsButton_, &QPushButton::clicked, this, &HistoryPanel::ShowSessionDetails);
    connect(deleteButton_, &QPushButton::clicked, this, &HistoryPanel::DeleteSession);
    connect(backButton_, &QPushButton::clicked, this, &HistoryPanel::BackToList);
    connect(titleButton_, &QPushButton::clicked, this, &HistoryPanel::BeginTitleEdit);
    connect(commentButton_, &QPushButton::clicked, this, &HistoryPanel::BeginCommentEdit);
    NameControls();
    hide();
}

void HistoryPanel::NameControls() {
    ApplyControlNames({
        {this, "History_Dialogue"},
        {sessionList_, "List1"},
        {detailsTitle_, "Label53"},
        {detailsText_, "Label27"},
        {promptLabel_, "Label25"},
        {titleField_, "Text18"},
        {commentField_, "Text27"},
        {modeButton_, "Command41"},
        {detailsButton_, "Command16"},
        {closeButton_, "Command14"},
        {deleteButton_, "Command15"},
        {titleButton_, "Command10"},
        {commentButton_, "Command54"},
        {backButton_, "Command17"},
    });
}

QPushButton* HistoryPanel::MakeButton(QRect place) {
    auto* button = new QPushButton(this);
    button->setGeometry(place);
    // Return is meant to save an edit; in a dialog an auto-default button could take it instead.
    button->setAutoDefault(false);
    return button;
}

// The caption of modeButton_ is not set here, as it changes with the page: ShowList and the two
// Begin methods set it.
void HistoryPanel::AssignTexts() {
    const MessageCatalogue& m = messages_;
    closeButton_->setText(m[kMsgClose]);
    detailsButton_->setText(m[kMsgDetails]);
    deleteButton_->setText(m[kMsgDelete]);
    backButton_->setText(m[kMsgClose]);
    titleButton_->setText(m[kMsgTitleButton]);
    commentButton_->setText(m[kMsgCommentButton]);
}

// Whatever is not named gets hidden, so an empty list clears the whole panel, as the saves do. A
// new child widget must be added to the list in the loop, or it will stay in sight on pages that
// do not name it.
void HistoryPanel::ShowControls(std::initializer_list<QWidget*> shown) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             sessionList_, modeButton_, closeButton_, detailsButton_, deleteButton_, backButton_,
             titleButton_, commentButton_, titleField_, commentField_, promptLabel_, detailsTitle_,
             detailsText_}) {
        control->setVisible(std::find(shown.begin(), shown.end(), control) != shown.end());
    }
}

void HistoryPanel::ShowListControls() {
    ShowControls({sessionList_, modeButton_, closeButton_, detailsButton_});
}

void HistoryPanel::ShowList(View list, std::shared_ptr<const SessionHistoryText> log,
                            const FileError& failure) {
    // listView_ keeps the kind of list while view_ moves on to the details, so that BackToList and
    // ShowCutShortListAgain know which list to return to.
    view_ = listView_ = list;
    const auto kind = list == View::SessionList ? SessionListModel::Kind::Sessions
                                                : SessionListModel::Kind::Titles;
    // A log that cannot be read is no log without sessions: the list says why.
    const QString failed = failure.failed() ? FileErrorText(failure, messages_) : QString();
    // Every entry as large as the longest, measured once, so that the list
    // never asks each of a hundred thousand entries; entries wider than the
    // list wrap, so that both ends of a session stay in sight.
    const QString widest =
        failure.failed() ? failed
                         : ShownPart(log->Entry(kind, log->LongestEntry(kind)), kMostShownOfALine);
    const QFontMetrics metrics(sessionList_->font());
    const int margin = 2 * metrics.averageCharWidth();
    // The scroll bar's width is taken off whether or not it is showing, so the choice to wrap does
    // not depend on the number of entries.
    const int room = sessionList_->width() - 2 * sessionList_->frameWidth() -
                     sessionList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With a room of 300 pixels and a margin of 12, an entry 295 wide needs 307: it wraps, and its
    // height is measured within the remaining 288. An entry 280 wide needs 292 and stays on one
    // line.
    const bool wrap = metrics.horizontalAdvance(widest) + margin > room;
    const int lines =
        wrap
            ? metrics.boundingRect(QRect(0, 0, room - margin, 0), Qt::TextWordWrap, widest).height()
            : metrics.height();
    sessionList_->setWordWrap(wrap);
    // Wrapped entries are just as wide as the room, which spares the list sideways scrolling; the
    // others get the width of the longest entry.
    sessionList_->setGridSize(
        QSize(wrap ? room : metrics.horizontalAdvance(widest) + margin, lines + 2));
    // The log is moved away here, so everything measured from it has to come before this line.
    entries_->Show(std::move(log), kind, failed);
    ShowListControls();
    const MessageCatalogue& m = messages_;
    modeButton_->setText(m[list == View::SessionList ? kMsgTitles : kMsgSessions]);
    // Only now do the rows belong to the new log. With the first one current, the details button
    // has a session to open without a click.
    sessionList_->setCurrentIndex(entries_->index(0));
    sessionList_->scrollToTop();
}

// Opens the panel as well as filling it, so this is the way in from outside and also the way back
// after an edit or a deletion.
void HistoryPanel::ShowSessionList() {
    WaitCursor wait;
    FileError failure;
    auto log = std::make_shared<const SessionHistoryText>(history_.Read(&failure));
    // Counted before ShowList takes the log over. Without sessions the details button is disabled
    // below, and ShowSessionDetails then ignores double clicks too.
    const bool any = log->SessionCount() > 0;
    ShowList(View::SessionList, std::move(log), failure);
    detailsButton_->setEnabled(any);
    deleteButton_->setEnabled(any);
    commentButton_->setEnabled(any);
    host_.OpenPanel(messages_[kMsgHistoryTitle], this);
    sessionList_->setFocus();
}

// Switches the list within a panel that is already open: it does not call OpenPanel, and
// detailsButton_ keeps the state that ShowSessionList gave it.
void HistoryPanel::ShowTitleList() {
    WaitCursor wait;
    FileError failure;
    auto log = std::make_shared<const SessionHistoryText>(history_.Read(&failure));
    ShowList(View::TitleList, std::move(log), failure);
    sessionList_->setFocus();
}

void HistoryPanel::ShowCutShortListAgain() {
    // Nothing of the lost text stays in sight while the box says why.
    entries_->Show(nullptr, SessionListModel::Kind::Sessions);
    // Told before the new reading, so the box comes up over an emptied list. The fresh list then
    // starts at its first row again.
    history_.TellCutShort();
    if (listView_ == View::TitleList) {
        ShowTitleList();
    } else {
        ShowSessionList();
    }
}

// The row is used as the session's number in the log for both kinds of list, so each must hold one
// entry a session, in the log's order. Without a current row the first session is meant.
qsizetype HistoryPanel::SelectedSession() const {
    const QModelIndex current = sessionList_->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void HistoryPanel::ShowSessionDetails() {
    // A double click arrives here without passing the button, so the button's state is checked for
    // it.
    if (!detailsButton_->isEnabled()) {
        return;
    }
    // The row chosen is one of the log as the list read it: once that log
    // is cut short, the row may name a session it no longer holds.
    if (entries_->CutShort()) {
        ShowCutShortListAgain();
        return;
    }
    // Held in an optional so that the hourglass can end early, before the box that tells of a cut
    // file.
    std::optional<WaitCursor> wait(std::in_place);
    const SessionHistoryText log = history_.Read();
    const std::optional<SessionHistoryText::Details> details =
        log.SessionDetails(SelectedSession());
    // Asked after the details were taken: a cut during the reading may have turned part of them
    // into zeros, so nothing of them is used before this check.
    if (log.text().CutShort()) {
        wait.reset();
        ShowCutShortListAgain();
        return;
    }
    if (!details) {
        // The log has changed under the list: show it as it is now.
        ShowSessionList();
        return;
    }
    view_ = View::Details;
    // Taken from the same reading as the texts on the page, so that a later save or deletion
    // refers to the session the user sees.
    shown_ = log.Shown(SelectedSession());
    // The whole title and comment are kept for editing; the labels below get only a part of a very
    // long text.
    currentTitle_ = details->title;
    currentComment_ = details->comment;
    detailsTitle_->setText(ShownPart(details->title, kMostShownOfALine));
    detailsText_->setText(ShownPart(details->text, kMostShownOfALine));
    // Has to follow setText, since the width comes from the label's size hint.
    CentreTitleLabel();
    // A session that is still open can be neither deleted nor given a comment; its title can be
    // edited all the same.
    deleteButton_->setEnabled(!details->open);
    commentButton_->setEnabled(!details->open);
    ShowControls(
        {detailsTitle_, detailsText_, deleteButton_, backButton_, titleButton_, commentButton_});
    host_.SetPanelTitle(messages_[kMsgDetailsTitle]);
}

void HistoryPanel::CentreTitleLabel() {
    const QRect details = detailsText_->geometry();
    // A title wider than the box is held to the box's width. Otherwise it is centred: with a box
    // at 4 and 327 wide, a title of 101 pixels starts at 4 + 226 / 2 = 117.
    const int width = std::min(detailsTitle_->sizeHint().width(), details.width());
    detailsTitle_->setGeometry(details.left() + (details.width() - width) / 2, TwipsToPixels(90),
                               width, TwipsToPixels(300));
}

void HistoryPanel::BeginTitleEdit() {
    // SaveTitle and the two shared buttons go by this value: it turns modeButton_ into the OK of
    // the edit and closeButton_ into its cancel.
    view_ = View::EditTitle;
    host_.SetPanelTitle(messages_[kMsgEditTitle]);
    promptLabel_->setText(messages_[kMsgTitlePrompt]);
    ShowControls({promptLabel_, titleField_, modeButton_, closeButton_});
    modeButton_->setText(messages_[kMsgOk]);
    titleField_->setText(currentTitle_);
    titleField_->selectAll();
    titleField_->setFocus();
}

void HistoryPanel::BeginCommentEdit() {
    view_ = View::EditComment;
    host_.SetPanelTitle(messages_[kMsgEditComment]);
    promptLabel_->setText(messages_[kMsgCommentPrompt]);
    ShowControls({promptLabel_, commentField_, modeButton_, closeButton_});
    modeButton_->setText(messages_[kMsgOk]);
    // Short lines, each laid out only once it is in sight; saving joins
    // them again at the same blanks.
    commentField_->setPlainText(BreakAtBlanks(currentComment_, kCommentLineWidth));
    // With everything selected, the first key typed replaces the old comment.
    commentField_->selectAll();
    commentField_->setFocus();
}

void HistoryPanel::SaveTitle() {
    // Ignores a call made while another page is up, when the field does not hold an edit of
    // shown_.
    if (view_ != View::EditTitle) {
        return;
    }
    {
        // The inner block ends this hourglass before ShowSessionList starts its own.
        WaitCursor wait;
        ShowControls({});
        // Only a finished save changes currentTitle_. The session list follows whatever the
        // outcome, even if the details were opened from the title list.
        if (history_.SaveTitle(shown_, titleField_->text()) == LogOutcome::Done) {
            currentTitle_ = titleField_->text();
        }
    }
    ShowSessionList();
}

void HistoryPanel::SaveComment() {
    if (view_ != View::EditComment) {
        return;
    }
    {
        WaitCursor wait;
        ShowControls({});
        // The box holds the line breaks that BeginCommentEdit put in; they are not part of the
        // comment and must go before it is saved.
        const QString comment = AsOneLine(commentField_->toPlainText());
        if (history_.SaveComment(shown_, comment) == LogOutcome::Done) {
            currentComment_ = comment;
        }
    }
    ShowSessionList();
}

void HistoryPanel::DeleteSession() {
    // The disabled button also stands for the rule that an open session is not deleted, so a
    // direct call has to respect it.
    if (!deleteButton_->isEnabled()) {
        return;
    }
    {
        WaitCursor wait;
        // A failure has been told in a box; the list shows the log as it is
        // either way.
        static_cast<void>(history_.DeleteSession(shown_));
    }
    ShowSessionList();
}

void HistoryPanel::CloseHistory() {
    view_ = View::Closed;
    // A closed panel has no log to show; the next ShowSessionList reads one afresh.
    entries_->Show(nullptr, SessionListModel::Kind::Sessions);
    host_.ClosePanel(this);
    host_.Raise();
}

// Reads nothing: the list still has its entries, its chosen row and its scroll position from
// before the details. The caption of modeButton_ still fits too, as the details page leaves it
// alone.
void HistoryPanel::BackToList() {
    view_ = listView_;
    ShowListControls();
    host_.SetPanelTitle(messages_[kMsgHistoryTitle]);
    sessionList_->setFocus();
}

// One button with two duties: on a list it changes to the other list, in an edit it saves. On the
// details page it is hidden, so the remaining views need no action.
void HistoryPanel::ModeButtonClicked() {
    switch (view_) {
        case View::SessionList:
            ShowTitleList();
            break;
        case View::TitleList:
            ShowSessionList();
            break;
        case View::EditTitle:
            SaveTitle();
            break;
        case View::EditComment:
            SaveComment();
            break;
        default:
            break;
    }
}

void HistoryPanel::CloseButtonClicked() {
    if (view_ == View::EditTitle || view_ == View::EditComment) {
        // Gives up the edit without saving. ShowSessionList also puts the list caption back on
        // modeButton_, which says OK during an edit.
        ShowSessionList();
    } else {
        CloseHistory();
    }
}

std::optional<QString> HistoryPanel::ResumeTitle() {
    // isHidden tells whether the panel itself was hidden; it stays false when only a parent is out
    // of sight.
    if (isHidden()) {
        return std::nullopt;
    }
    if (view_ == View::Details) {
        return messages_[kMsgDetailsTitle];
    }
    if (view_ == View::SessionList || view_ == View::TitleList) {
        // Coming back to a list also moves the choice to its first row. The edit pages return no
        // title at all.
        sessionList_->setCurrentIndex(entries_->index(0));
        return messages_[kMsgHistoryTitle];
    }
    return std::nullopt;
}

bool HistoryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == sessionList_) {
        // The list takes no keys; the mouse chooses.
        return true;
    }
    // Return saves instead of starting a new line, because a comment is a single line. Returning
    // true keeps the key from the box.
    if (watched == commentField_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        SaveComment();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
