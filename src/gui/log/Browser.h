// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>

#include "gui/common/WindowContexts.h"

namespace wendmark {

// What the picker is asked for; the number is the index of its OK button.
enum class PickPurpose {
    None = -1,  // the log viewer's Load: no OK button, a double-click confirms
    LogFile = 0,
    ConnectSound = 1,
    DisconnectSound = 2,
    OpenSettings = 3,
    SaveSettingsAs = 4,
    TimesUpSound = 5,
    CoinSound = 6,
    DialerScript = 7,
    LoadSettings = 8,
    // A file the opener writes: the log viewer's Save As, the chart's picture.
    SaveAs = 9,
};

struct PickRequest {
    PickPurpose purpose = PickPurpose::None;
    QString pattern;        // "*.log", "*.wav", "*.cfg", "*.cmd", "bye.cmd", "*.csv" or "*.png"
    QString currentValue;   // the picker starts in its folder; else the program folder
    int promptMessage = 0;  // 0: message 99
};

// The program's one window for choosing a file: drives, folders, the files
// that match the pattern (without regard to case) and the path box. On a
// confirmation it completes the path, hands it to the opener's action and
// closes; Cancel closes it and tells the opener. Borderless, centred on the
// screen, non-modal; it deletes itself when it closes.
class Browser final : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<void(const QString& path)>;

    Browser(PickerContext context, PickRequest request, Action action,
            std::function<void()> cancelled = {});

    // Makes a picker, prepares it as its opener asks and shows it.
    static Browser* Open(PickerContext context, PickRequest request, Action action,
                         std::function<void()> cancelled = {});

    void ConfirmPick();
    void CancelPick();
    void FollowDrive(int index);
    void FollowFolder(const QString& folder);
    void TakeFile(const QString& name);
    QString folder() const { return folder_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Build();
    void NameControls();
    void Prepare();
    void FitPrompt();
    void ProposeFile();
    void ShowFolder(const QString& folder);
    void FillFolderList();
    void FillFileList();
    void DoubleClicked(const QString& name);
    void EnterFolder(const QString& folder, const QString& filter);

    PickerContext context_;
    PickRequest request_;
    Action action_;
    std::function<void()> cancelled_;
    QString folder_;
    QString filter_;  // the file list's pattern: the opener's, or one typed
    bool finished_ = false;

    QComboBox* driveList_;
    QListWidget* folderList_;
    QListWidget* fileList_;
    QLineEdit* pathField_;
    QLabel* promptLabel_;
    std::array<QPushButton*, 10> okButtons_{};
    QPushButton* cancelButton_;
};

}  // namespace wendmark
