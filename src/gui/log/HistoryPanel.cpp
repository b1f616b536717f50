// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/HistoryPanel.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/common/Twips.h"
#include "gui/ui/MainWindow.h"
#include "gui/ui/Style.h"

namespace wendmark {
namespace {

constexpr int kPanelWidth = 5025;
constexpr int kPanelHeight = 3495;
constexpr int kButtonTop = 3030;
constexpr int kContentWidth = 4905;

// The hourglass for as long as the object lives.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

HistoryPanel::HistoryPanel(Program& program, MainWindow& host, QWidget* parent)
    : QWidget(parent), program_(program), host_(host), history_(program) {
    setObjectName(QStringLiteral("History_Dialogue"));
    resize(Twips(0, 0, kPanelWidth, kPanelHeight).size());
    SetColours(*this, colours::kLightGrey, Qt::black);

    entries_ = new QStringListModel(this);
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(Twips(60, 60, kContentWidth, 2850));
    List1->setModel(entries_);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setFont(PointFont(8.25));
    // An entry names both ends of its session: scroll to it rather than cut it.
    List1->setTextElideMode(Qt::ElideNone);
    List1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetColours(*List1, Qt::white, Qt::black);
    List1->installEventFilter(this);
    connect(List1, &QListView::doubleClicked, this, &HistoryPanel::ShowSessionDetails);

    Label53 = new QLabel(this);
    Label53->setObjectName(QStringLiteral("Label53"));
    Label53->setFont(PointFont(9.75, true));
    SetTextColour(*Label53, colours::kDarkRed);
    Label27 = new QLabel(this);
    Label27->setObjectName(QStringLiteral("Label27"));
    Label27->setGeometry(Twips(60, 420, kContentWidth, 2490));
    Label27->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label27->setWordWrap(true);
    Label27->setTextFormat(Qt::PlainText);
    Label27->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label27->setMargin(4);
    Label27->setFont(PointFont(8.25));
    SetColours(*Label27, Qt::white, colours::kDarkBlue);

    Label25 = new QLabel(this);
    Label25->setObjectName(QStringLiteral("Label25"));
    Label25->setGeometry(Twips(60, 120, kContentWidth, 300));
    Label25->setFont(PointFont(8.25, true));
    Text18 = new QLineEdit(this);
    Text18->setObjectName(QStringLiteral("Text18"));
    Text18->setGeometry(Twips(60, 480, kContentWidth, 330));
    SetColours(*Text18, Qt::white, Qt::black);
    connect(Text18, &QLineEdit::returnPressed, this, &HistoryPanel::SaveTitle);
    Text27 = new QPlainTextEdit(this);
    Text27->setObjectName(QStringLiteral("Text27"));
    Text27->setGeometry(Twips(60, 480, kContentWidth, 2430));
    Text27->installEventFilter(this);
    SetColours(*Text27, Qt::white, Qt::black);

    Command41 = MakeButton("Command41", Twips(60, kButtonTop, 1095, 375));
    Command16 = MakeButton("Command16", Twips(1290, kButtonTop, 1095, 375));
    Command14 = MakeButton("Command14", Twips(3870, kButtonTop, 1095, 375));
    Command15 = MakeButton("Command15", Twips(60, kButtonTop, 1095, 375));
    Command10 = MakeButton("Command10", Twips(1290, kButtonTop, 1095, 375));
    Command54 = MakeButton("Command54", Twips(2520, kButtonTop, 1095, 375));
    Command17 = MakeButton("Command17", Twips(3870, kButtonTop, 1095, 375));
    connect(Command41, &QPushButton::clicked, this, &HistoryPanel::ModeButtonClicked);
    connect(Command14, &QPushButton::clicked, this, &HistoryPanel::CloseButtonClicked);
    connect(Command16, &QPushButton::clicked, this, &HistoryPanel::ShowSessionDetails);
    connect(Command15, &QPushButton::clicked, this, &HistoryPanel::DeleteSession);
    connect(Command17, &QPushButton::clicked, this, &HistoryPanel::BackToList);
    connect(Command10, &QPushButton::clicked, this, &HistoryPanel::BeginTitleEdit);
    connect(Command54, &QPushButton::clicked, this, &HistoryPanel::BeginCommentEdit);
    hide();
}

QPushButton* HistoryPanel::MakeButton(const char* name, QRect place) {
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

void HistoryPanel::AssignTexts() {
    const MessageCatalogue& m = program_.messages;
    Command14->setText(m[kMsgClose]);
    Command16->setText(m[kMsgDetails]);
    Command15->setText(m[kMsgDelete]);
    Command17->setText(m[kMsgClose]);
    Command10->setText(m[kMsgTitleButton]);
    Command54->setText(m[kMsgCommentButton]);
}

void HistoryPanel::ShowControls(std::initializer_list<QWidget*> shown) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             List1, Command41, Command14, Command16, Command15, Command17, Command10, Command54,
             Text18, Text27, Label25, Label53, Label27}) {
        control->setVisible(std::find(shown.begin(), shown.end(), control) != shown.end());
    }
}

void HistoryPanel::ShowListControls() {
    ShowControls({List1, Command41, Command14, Command16});
}

void HistoryPanel::ShowList(View list, const QStringList& entries) {
    view_ = listView_ = list;
    // Every entry as wide as the longest, measured once: the list then knows
    // how far to scroll without asking each of a hundred thousand entries.
    const auto longest =
        std::max_element(entries.begin(), entries.end(),
                         [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const QFontMetrics metrics(List1->font());
    List1->setGridSize(QSize((longest == entries.end() ? 0 : metrics.horizontalAdvance(*longest)) +
                                 2 * metrics.averageCharWidth(),
                             metrics.height() + 2));
    entries_->setStringList(entries);
    ShowListControls();
    const MessageCatalogue& m = program_.messages;
    Command41->setText(m[list == View::SessionList ? kMsgTitles : kMsgSessions]);
    List1->setCurrentIndex(entries_->index(0));
    List1->scrollToTop();
}

void HistoryPanel::ShowSessionList() {
    WaitCursor wait;
    const SessionHistoryText log = history_.Read();
    ShowList(View::SessionList, log.SessionList());
    const bool any = log.SessionCount() > 0;
    Command16->setEnabled(any);
    Command15->setEnabled(any);
    Command54->setEnabled(any);
    host_.OpenPanel(program_.messages[kMsgHistoryTitle], this);
    List1->setFocus();
}

void HistoryPanel::ShowTitleList() {
    WaitCursor wait;
    ShowList(View::TitleList, history_.Read().TitleList());
    List1->setFocus();
}

qsizetype HistoryPanel::SelectedSession() const {
    const QModelIndex current = List1->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void HistoryPanel::ShowSessionDetails() {
    if (!Command16->isEnabled()) {
        return;
    }
    WaitCursor wait;
    const SessionHistoryText log = history_.Read();
    const std::optional<SessionHistoryText::Details> details =
        log.SessionDetails(SelectedSession());
    if (!details) {
        // The log has changed under the list: show it as it is now.
        ShowSessionList();
        return;
    }
    view_ = View::Details;
    currentTitle_ = details->title;
    currentComment_ = details->comment;
    Label53->setText(details->title);
    Label27->setText(details->text);
    CentreTitleLabel();
    Command15->setEnabled(!details->open);
    Command54->setEnabled(!details->open);
    ShowControls({Label53, Label27, Command15, Command17, Command10, Command54});
    host_.SetPanelTitle(program_.messages[kMsgDetailsTitle]);
}

void HistoryPanel::CentreTitleLabel() {
    const QRect details = Label27->geometry();
    const int width = std::min(Label53->sizeHint().width(), details.width());
    Label53->setGeometry(details.left() + (details.width() - width) / 2, TwipsToPixels(90), width,
                         TwipsToPixels(300));
}

void HistoryPanel::BeginTitleEdit() {
    view_ = View::EditTitle;
    host_.SetPanelTitle(program_.messages[kMsgEditTitle]);
    Label25->setText(program_.messages[kMsgTitlePrompt]);
    ShowControls({Label25, Text18, Command41, Command14});
    Command41->setText(program_.messages[kMsgOk]);
    Text18->setText(currentTitle_);
    Text18->selectAll();
    Text18->setFocus();
}

void HistoryPanel::BeginCommentEdit() {
    view_ = View::EditComment;
    host_.SetPanelTitle(program_.messages[kMsgEditComment]);
    Label25->setText(program_.messages[kMsgCommentPrompt]);
    ShowControls({Label25, Text27, Command41, Command14});
    Command41->setText(program_.messages[kMsgOk]);
    Text27->setPlainText(currentComment_);
    Text27->selectAll();
    Text27->setFocus();
}

void HistoryPanel::SaveTitle() {
    if (view_ != View::EditTitle) {
        return;
    }
    {
        WaitCursor wait;
        ShowControls({});
        if (history_.SaveTitle(SelectedSession(), Text18->text()) == LogOutcome::Done) {
            currentTitle_ = Text18->text();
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
        const QString comment = AsOneLine(Text27->toPlainText());
        if (history_.SaveComment(SelectedSession(), comment) == LogOutcome::Done) {
            currentComment_ = comment;
        }
    }
    ShowSessionList();
}

void HistoryPanel::DeleteSession() {
    if (!Command15->isEnabled()) {
        return;
    }
    {
        WaitCursor wait;
        history_.DeleteSession(SelectedSession());
    }
    ShowSessionList();
}

void HistoryPanel::CloseHistory() {
    view_ = View::Closed;
    entries_->setStringList({});
    host_.ClosePanel(this);
    host_.raise();
}

void HistoryPanel::BackToList() {
    view_ = listView_;
    ShowListControls();
    host_.SetPanelTitle(program_.messages[kMsgHistoryTitle]);
    List1->setFocus();
}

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
        ShowSessionList();
    } else {
        CloseHistory();
    }
}

std::optional<QString> HistoryPanel::ResumeTitle() {
    if (isHidden()) {
        return std::nullopt;
    }
    if (view_ == View::Details) {
        return program_.messages[kMsgDetailsTitle];
    }
    if (view_ == View::SessionList || view_ == View::TitleList) {
        List1->setCurrentIndex(entries_->index(0));
        return program_.messages[kMsgHistoryTitle];
    }
    return std::nullopt;
}

bool HistoryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == List1) {
        // The list takes no keys; the mouse chooses.
        return true;
    }
    if (watched == Text27 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        SaveComment();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace wendmark
