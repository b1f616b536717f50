// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/log/Browser.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "core/common/Messages.h"
#include "core/common/Twips.h"
#include "core/log/PickRules.h"
#include "core/platform/Drives.h"
#include "core/platform/FileLookup.h"
#include "gui/common/ControlNames.h"
#include "gui/common/Style.h"

namespace wendmark {
namespace {

// Shows a window in which the user picks a file, and hands the chosen path to a callback. The
// constructor builds the controls, names them and fills them from the request; after that, clicks
// and keys move folder_, filter_ and the path box along together. Confirming puts the box's text
// through the free function wendmark::ConfirmPick, whose outcome says whether to stay, enter a
// folder or run the action. Confirming, cancelling and closing from outside share finished_, so
// the opener gets one answer at most.
constexpr int kFolderIndent = 3;  // blanks a level deeper

// The folders from "/" down to `folder`, each with its full path.
QStringList FolderChain(const QString& folder) {
    QStringList chain = {QStringLiteral("/")};
    QString path;
    // Skipping empty parts drops the piece before the leading slash. "/srv/logs" gives "/", "/srv"
    // and "/srv/logs"; "/" or an empty folder gives "/" alone.
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        chain.append(path);
    }
    return chain;
}

// The visible text is indented with blanks and holds just one name, so the full path travels in
// Qt::UserRole, where the folder list's handler reads it. Passing the list to the item's
// constructor adds the item and makes the list its owner.
QListWidgetItem* AddPathItem(QListWidget* list, const QString& text, const QString& path) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, path);
    return item;
}

}  // namespace

Browser::Browser(PickerContext context, PickRequest request, Action action,
                 std::function<void()> cancelled)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      context_(context),
      request_(std::move(request)),
      action_(std::move(action)),
      cancelled_(std::move(cancelled)) {
    // Closing destroys the picker, so it has to be created with new, as Open does, and not on the
    // stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(0, 0, 5400, 4320).size());
    SetColours(*this, colours::kLightGrey, Qt::black);
    setFont(PointFont(8.25));
    // The control pointers have no value until Build sets them, so naming and preparing must come
    // after it.
    Build();
    NameControls();
    Prepare();
}

void Browser::NameControls() {
    ApplyControlNames({
        {this, "Browser"},
        {promptLabel_, "Label26"},
        {pathField_, "Text18"},
        {fileList_, "File1"},
        {folderList_, "Dir1"},
        {driveList_, "Drive1"},
        {okButtons_, "Command12"},
        {cancelButton_, "Command2"},
    });
}

Browser* Browser::Open(PickerContext context, PickRequest request, Action action,
                       std::function<void()> cancelled) {
    auto* picker =
        new Browser(context, std::move(request), std::move(action), std::move(cancelled));
    // The picker already has its final height here, since FitPrompt ran inside the constructor;
    // centring relies on that. Without a screen the position is left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        picker->move(screen->availableGeometry().center() - picker->rect().center());
    }
    picker->show();
    picker->raise();
    picker->activateWindow();
    picker->pathField_->setFocus();
    return picker;
}

void Browser::Build() {
    const MessageCatalogue& m = context_.messages;
    promptLabel_ = new QLabel(this);
    promptLabel_->setGeometry(Twips(0, 0, 5400, 390));
    promptLabel_->setAlignment(Qt::AlignCenter);
    promptLabel_->setFont(PointFont(9.75, true));
    SetColours(*promptLabel_, colours::kDarkBlue, Qt::white);

    pathField_ = new QLineEdit(this);
    pathField_->setGeometry(Twips(120, 510, 5160, 330));

    fileList_ = new QListWidget(this);
    fileList_->setGeometry(Twips(120, 960, 2460, 2700));
    folderList_ = new QListWidget(this);
    folderList_->setGeometry(Twips(2700, 960, 2580, 2220));
    driveList_ = new QComboBox(this);
    driveList_->setGeometry(Twips(2700, 3300, 2580, 360));

    // All the OK buttons lie hidden on the same spot, one for each purpose number. Prepare shows
    // the one whose index equals the purpose.
    for (int i = 0; i < int(okButtons_.size()); ++i) {
        auto* ok = new QPushButton(m[kMsgOk], this);
        ok->setGeometry(Twips(2700, 3810, 1230, 405));
        ok->hide();
        connect(ok, &QPushButton::clicked, this, &Browser::ConfirmPick);
        okButtons_[i] = ok;
    }
    cancelButton_ = new QPushButton(m[kMsgCancel], this);
    cancelButton_->setGeometry(Twips(4050, 3810, 1230, 405));
    connect(cancelButton_, &QPushButton::clicked, this, &Browser::CancelPick);

    // QComboBox::activated fires on the user's choice but not on setCurrentIndex, so ShowFolder
    // can select the drive without calling FollowDrive again.
    connect(driveList_, &QComboBox::activated, this, &Browser::FollowDrive);
    connect(folderList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { FollowFolder(item->data(Qt::UserRole).toString()); });
    connect(fileList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { TakeFile(item->text()); });
    // A double click, or Enter on a file, confirms it.
    connect(fileList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { DoubleClicked(item->text()); });
    // Where a double click also counts as activation, both signals arrive for one gesture. Once
    // the first has run the action, finished_ makes the second ConfirmPick return at once.
    connect(fileList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { DoubleClicked(item->text()); });
    // Enter in the path box confirms as a double click does, also for the
    // log viewer's Load, which shows no OK button.
    connect(pathField_, &QLineEdit::returnPressed, this, &Browser::ConfirmPick);
}

void Browser::Prepare() {
    const MessageCatalogue& m = context_.messages;
    const QString prompt = m[request_.promptMessage != 0 ? request_.promptMessage : kMsgChooseFile];
    promptLabel_->setText(prompt);
    FitPrompt();
    // The picker has no title bar, but other processes find windows by
    // their titles.
    setWindowTitle(prompt);

    // A value with a slash brings its own folder; a bare name or pattern such as "*.log" starts in
    // the program folder.
    QString start = request_.currentValue.contains(QLatin1Char('/'))
                        ? FolderPart(request_.currentValue)
                        : context_.programFolder;
    // This has to precede the isDir test below, which fails for an empty path and would send the
    // picker to the program folder instead of the root.
    if (start.isEmpty()) {
        start = QStringLiteral("/");
    }
    if (!QFileInfo(start).isDir()) {
        start = context_.programFolder;
    }
    // The order matters from here on: ShowFolder looks up the drive among these entries and lists
    // files by filter_, and ProposeFile then reads folder_ and the filled file list.
    driveList_->addItems(PickerDrives());
    filter_ = request_.pattern;
    ShowFolder(QDir::cleanPath(start));
    ProposeFile();
    const int purpose = static_cast<int>(request_.purpose);
    // PickPurpose::None is -1 and fails this test, so no OK button appears.
    if (purpose >= 0 && purpose < int(okButtons_.size())) {
        okButtons_[purpose]->show();
        okButtons_[purpose]->setDefault(true);
    }
}

// A prompt wider than the strip wraps, and the strip grows to hold its
// lines, the rest of the picker moving down with it.
void Browser::FitPrompt() {
    promptLabel_->setWordWrap(true);
    // Wrapping must be on before the height is measured. A strip 26 pixels high whose text needs
    // 39 gives an extra of 13, by which the other controls move down and both strip and window
    // grow.
    const int extra = promptLabel_->heightForWidth(promptLabel_->width()) - promptLabel_->height();
    if (extra <= 0) {
        return;
    }
    // Only direct children are moved. The inner widgets of the lists are placed relative to their
    // parents and would shift twice.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != promptLabel_) {
            child->move(child->x(), child->y() + extra);
        }
    }
    promptLabel_->resize(promptLabel_->width(), promptLabel_->height() + extra);
    setFixedSize(width(), height() + extra);
}

// The dialer's scripts are proposed by the name their opener gives
// (login.cmd, then bye.cmd), whichever script sorts first in the folder;
// saving the settings proposes the file in use, never an unrelated file
// that OK would then overwrite; other purposes propose the folder's first
// file.
void Browser::ProposeFile() {
    if (request_.purpose == PickPurpose::SaveSettingsAs &&
        request_.currentValue.contains(QLatin1Char('/'))) {
        pathField_->setText(request_.currentValue);
        return;
    }
    const QString named = FileNamePart(request_.currentValue);
    // The name is proposed only if it is no pattern and its folder is the one shown; after Prepare
    // has fallen back to the program folder, the first file is proposed instead. folder_ was
    // cleaned before it was stored, so the other side is cleaned too.
    if (request_.purpose == PickPurpose::DialerScript && !named.isEmpty() &&
        !named.contains(QLatin1Char('*')) &&
        QDir::cleanPath(FolderPart(request_.currentValue)) == folder_) {
        // Qt::MatchFixedString ignores case, so "login.cmd" also selects LOGIN.CMD. If the file is
        // absent nothing is selected, yet the path box still gets the name.
        const QList<QListWidgetItem*> found = fileList_->findItems(named, Qt::MatchFixedString);
        fileList_->setCurrentRow(found.isEmpty() ? -1 : fileList_->row(found.first()));
        pathField_->setText(JoinFolder(folder_, named));
        return;
    }
    fileList_->setCurrentRow(fileList_->count() > 0 ? 0 : -1);
    const QString first = fileList_->count() > 0 ? fileList_->item(0)->text() : QString();
    pathField_->setText(OpeningPath(folder_, first, request_.pattern));
}

void Browser::ShowFolder(const QString& folder) {
    // Both lists are filled from folder_, so it must be set first.
    folder_ = folder;
    QStringList drives;
    for (int i = 0; i < driveList_->count(); ++i) {
        drives.append(driveList_->itemText(i));
    }
    const int drive = driveList_->findText(DriveOf(drives, folder));
    // If the drive is not among the entries, findText gives -1 and the box keeps its present
    // choice.
    if (drive >= 0) {
        driveList_->setCurrentIndex(drive);
    }
    FillFolderList();
    FillFileList();
}

void Browser::FillFolderList() {
    folderList_->clear();
    const QStringList chain = FolderChain(folder_);
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = path == QLatin1String("/") ? path : FileNamePart(path);
        AddPathItem(folderList_, QString(depth * kFolderIndent, QLatin1Char(' ')) + name, path);
        ++depth;
    }
    // The current folder is the last row only until its subfolders are added, so it is selected
    // now. For "/srv/logs" with a subfolder "old", the rows are indented by 0, 3, 6 and 9 blanks
    // and row 2 is selected.
    folderList_->setCurrentRow(folderList_->count() - 1);
    const QStringList subfolders =
        QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        AddPathItem(folderList_, QString(depth * kFolderIndent, QLatin1Char(' ')) + name,
                    JoinFolder(folder_, name));
    }
}

void Browser::FillFileList() {
    fileList_->clear();
    // Name filters match without regard to case unless told otherwise, so
    // "*.cfg" also lists WENDMARK.CFG.
    const QStringList files =
        QDir(folder_).entryList({filter_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    fileList_->addItems(files);
}

void Browser::FollowDrive(int index) {
    ShowFolder(driveList_->itemText(index));
    pathField_->setText(PathForFolder(folder_, FileNamePart(pathField_->text()), request_.pattern));
}

// ShowFolder clears the list whose item was activated, so the path must not depend on that item;
// the connection passes a string of its own.
void Browser::FollowFolder(const QString& folder) {
    pathField_->setText(PathForFolder(folder, FileNamePart(pathField_->text()), request_.pattern));
    ShowFolder(folder);
}

void Browser::TakeFile(const QString& name) {
    pathField_->setText(JoinFolder(folder_, name));
}

void Browser::EnterFolder(const QString& folder, const QString& filter) {
    if (!QFileInfo(folder).isDir()) {
        return;
    }
    // A filter typed with the folder stays in force while the user moves through the drive and
    // folder lists; entering a folder without one brings back the opener's pattern.
    filter_ = filter.isEmpty() ? request_.pattern : filter;
    ShowFolder(QDir::cleanPath(folder));
    // folder_ is used rather than the argument because it now holds the cleaned path.
    pathField_->setText(JoinFolder(folder_, filter));
}

void Browser::DoubleClicked(const QString& name) {
    TakeFile(name);
    ConfirmPick();
}

void Browser::ConfirmPick() {
    if (finished_) {
        return;
    }
    // The qualified name picks the free function; without it the call would find this member.
    const PickOutcome outcome = wendmark::ConfirmPick(
        {pathField_->text(), request_.pattern, folder_, context_.programFolder,
         [](const QString& path) { return QFileInfo(path).isDir(); }});
    switch (outcome.kind) {
        case PickOutcome::Kind::Ignore:
            return;
        case PickOutcome::Kind::StayOpen:
            pathField_->setText(outcome.path);
            return;
        case PickOutcome::Kind::Enter:
            EnterFolder(outcome.path, outcome.filter);
            return;
        case PickOutcome::Kind::Run:
            break;
    }
    for (QPushButton* ok : okButtons_) {
        ok->hide();
    }
    // Set before the action runs, so that an Enter, Cancel or close arriving while the action has
    // windows open cannot answer a second time.
    finished_ = true;
    // The action may open windows of its own; the picker goes once it is done.
    const Action action = action_;
    // Hiding does not destroy the picker, as closing does, so it still exists when the action
    // returns.
    hide();
    if (action) {
        action(outcome.path);
    }
    close();
}

void Browser::CancelPick() {
    if (finished_) {
        return;
    }
    finished_ = true;
    // The callback is copied because it runs after close(), which schedules the picker's deletion.
    // finished_ is already set, so closeEvent does not call it as well.
    const std::function<void()> cancelled = cancelled_;
    close();
    if (cancelled) {
        cancelled();
    }
}

void Browser::closeEvent(QCloseEvent* event) {
    // Closed from outside (Alt+F4): as Cancel.
    if (!finished_) {
        finished_ = true;
        if (cancelled_) {
            cancelled_();
        }
    }
    event->accept();
}

void Browser::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike QDialog, does nothing of its own on Escape.
    if (event->key() == Qt::Key_Escape) {
        CancelPick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Browser::paintEvent(QPaintEvent*) {
    // Without a frame of its own, a thin outline keeps it apart from what
    // lies behind.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel outside the given rectangle;
    // without the adjustment they would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace wendmark
