// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "core/log/SessionHistory.h"
#include "gui/log/SessionListModel.h"

namespace wendmark {

class MainWindowView;
class MessageCatalogue;

// The history panel of the main window: the sessions of the log by their
// times or their titles, one session in detail, its title and comment
// edited, or the session deleted.
class HistoryPanel final : public QWidget {
    Q_OBJECT
  public:
    // The panel speaks in the catalogue's texts and works on the log through
    // the history given.
    HistoryPanel(const MessageCatalogue& messages, SessionHistory history, MainWindowView& host,
                 QWidget* parent);

    void AssignTexts();

    void ShowSessionList();
    void ShowTitleList();
    void ShowSessionDetails();
    void BeginTitleEdit();
    void BeginCommentEdit();
    void SaveTitle();
    void SaveComment();
    void DeleteSession();
    void CloseHistory();

    enum class View { Closed, SessionList, TitleList, Details, EditTitle, EditComment };
    View view() const { return view_; }
    // Where the About panel returns to: the title strip of the view below.
    std::optional<QString> ResumeTitle();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* MakeButton(QRect place);
    void NameControls();
    // A log that could not be read shows the failure as its one entry.
    void ShowList(View list, std::shared_ptr<const SessionHistoryText> log,
                  const FileError& failure);
    void ShowListControls();
    void ShowControls(std::initializer_list<QWidget*> shown);
    void ModeButtonClicked();
    void CloseButtonClicked();
    void BackToList();
    // Says that another program cut the log short in place under the list,
    // and lists the log as it is now.
    void ShowCutShortListAgain();
    qsizetype SelectedSession() const;
    void CentreTitleLabel();

    const MessageCatalogue& messages_;
    MainWindowView& host_;
    SessionHistory history_;
    View view_ = View::Closed;
    View listView_ = View::SessionList;
    QString currentTitle_;
    QString currentComment_;
    // The session of the details, as it was read: an edit checks that the
    // log still holds it.
    ShownSession shown_;

    SessionListModel* entries_;
    QListView* sessionList_;
    QPushButton* modeButton_;
    QPushButton* closeButton_;
    QPushButton* detailsButton_;
    QPushButton* deleteButton_;
    QPushButton* backButton_;
    QPushButton* titleButton_;
    QPushButton* commentButton_;
    QLineEdit* titleField_;
    QPlainTextEdit* commentField_;
    QLabel* promptLabel_;
    QLabel* detailsTitle_;
    QLabel* detailsText_;
};

}  // namespace wendmark
