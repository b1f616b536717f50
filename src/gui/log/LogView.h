// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPrinter>
#include <QTimer>

#include <functional>

#include "core/log/ViewerText.h"
#include "gui/common/WindowContexts.h"

namespace wendmark {

class LineTextView;

// The log viewer: a resizable window that shows a log as read-only text,
// and can load another log, print, copy the selection and close.
class LogView final : public QMainWindow {
    Q_OBJECT
  public:
    // Chooses a log file, starting from the one shown, and hands its path
    // over: the file picker.
    using PickFile =
        std::function<void(const QString& shown, std::function<void(const QString&)> picked)>;

    // `pickTarget` chooses the file that Save As writes.
    LogView(LogWindowContext context, ViewerPlaces places, PickFile pickFile,
            PickFile pickTarget = {});

    // Shows the configured log; a failure to read it is told in a box and
    // the text shows what could be read.
    void OpenLog(const QString& path);
    // Shows a chosen file; the configured log path stays as it is.
    void LoadIntoViewer(const QString& path);
    // Saves the shown log to the path: as CSV when its name ends in ".csv",
    // else as a copy. An existing file is replaced only when the user agrees.
    void SaveLogTo(const QString& path);
    void PrintLog();
    void PrintSelection();
    void CopySelection();
    void CloseViewer();

    // The shown file's full path.
    QString tag() const { return tag_; }
    LineTextView* textArea() const { return textView_; }

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildMenus();
    void BuildProgressPanel();
    void NameControls();
    void PlaceAtStoredRectangle();
    void StoreRectangle();
    void Show(const QString& path);
    // Says that another program cut the shown file short in place and
    // shows what is left of it.
    void ShowWhatIsLeft();
    // The same when the file is cut short now: after each read of it.
    bool ShowWhatIsLeftIfCut();
    void FindMoreLines();
    void FindRestOfLines();
    void PrintText(int progressMessage, const QString& text);
    void CentreProgressPanel();
    void Load();
    void SaveAs();

    LogWindowContext context_;
    ViewerPlaces places_;
    PickFile pickFile_;
    PickFile pickTarget_;
    QString tag_;
    ViewerText text_;
    // Finds the shown log's lines beyond the first screen between events.
    QTimer lineFinder_;
    bool closing_ = false;

    LineTextView* textView_;
    QFrame* progressPanel_;
    QLabel* progressLabel_;
    QMenu* fileMenu_;
    QAction* loadAction_;
    QAction* saveAsAction_;
    QAction* printAction_;
    QAction* fileMenuSeparator_;
    QAction* closeAction_;
    QMenu* editMenu_;
    QAction* copyAction_;
    QAction* printSelectionAction_;
};

// The text of a log file in pieces of 200 characters, one printed line
// each, on the printer given.
bool PrintPiecesOn(QPrinter& printer, const QStringList& pieces);

}  // namespace wendmark
