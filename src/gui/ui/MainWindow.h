// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "gui/common/WindowHost.h"

namespace wendmark {

class AboutPanel;
class CostTestPanel;
class DialoguePanel;
class HistoryPanel;
class LogView;
class StatisticsPanel;

// For a start that shows the main window: its background picture is drawn
// beside the rest of the start-up, and the window takes it when built.
void StartDrawingMainWindowPicture();

// The window an interactive start shows: the log file, the dialog buttons
// and the dialogue panel that hosts history, statistics, cost test and About.
class MainWindow : public QWidget, public MainWindowView {
    Q_OBJECT
  public:
    explicit MainWindow(WindowHost& host);
    ~MainWindow() override;

    // Places the window at its saved position and lays out its controls.
    void PlaceAtSavedPosition();
    // Assigns every caption and shows the log file.
    void PrepareMainWindow();
    // Message 1, and the settings file's name in capitals when one is set.
    void UpdateCaption() override;
    // Shows the log file's path and enables the dialog buttons that need the
    // log only when the file exists; the status strip says when it does not,
    // and the buttons come on once it does.
    void ShowLogFile(const QString& path) override;
    // The five buttons that open the program's dialogs go on and off
    // together; they stay off while the configuration dialog is open.
    void EnableDialogButtons() override;
    void DisableDialogButtons() override;
    // The buttons that need the log go off; the configuration's stays as
    // the buttons' last enabling left it.
    void OfferOnlyConfiguration();
    void SetConfigurationButtonEnabled(bool enabled);
    void SetCostTestButtonEnabled(bool enabled);
    // Keeps the window's position for the window settings.
    void StorePosition();

    // The panels that the run modes open directly.
    void OpenHistoryPanel();
    void OpenCostTestPanel();
    void OpenStatisticsPanel();
    void OpenLogViewerWindow();

    // Hosting a panel: it is made a child of the dialogue panel and placed
    // where every panel sits; opening it names it in the title strip and
    // takes the dialog buttons away until it closes.
    QWidget* dialoguePanel();
    void HostPanel(QWidget* panel);
    void OpenPanel(const QString& title, QWidget* panel) override;
    void ClosePanel(QWidget* panel) override;
    void SetPanelTitle(const QString& title) override;

    QWidget& Widget() override { return *this; }
    bool IsShown() const override { return isVisible(); }
    void Raise() override { raise(); }

    // The About panel can open over any other. When it closes, the panels
    // below are asked in this order whether they are open; the first that
    // is gives the title strip back its title.
    enum class PanelLayer {
        StatisticsResults,
        HistoryDetails,
        HistoryList,
        StatisticsDates,
        CostTest
    };
    using PanelReturn = std::function<std::optional<QString>()>;
    void AddPanelReturn(PanelLayer layer, PanelReturn resume);
    void OpenAboutPanel();
    void CloseAboutPanel();

    // The panels that no start shows are built once the window has been
    // painted, so that they cost the first screen nothing and are there, by
    // their names, for whatever looks for them afterwards.
    void BuildHiddenPanels();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPushButton* MakeButton(int left, int top, int helpTopic);
    QLabel* MakeLabel(QRect place);
    void BuildPictures();
    void BuildLogDisplay();
    void BuildStatusStrip();
    void BuildButtons();
    void AddPanelReturns();
    DialoguePanel& dialogue();
    CostTestPanel& costTest();
    AboutPanel& about();
    HistoryPanel& history();
    StatisticsPanel& statistics();
    void ConnectButtons();
    void NameControls();
    void AssignCaptions();
    void AssignPanelTexts();
    void ShowLogFileState();
    void LookForLogFile();
    std::array<QPushButton*, 4> LogButtons() const;
    bool SessionInstanceBlocksConfiguration() const;
    void ShowContextHelp();
    void HotSpotDoubleClicked();
    void Exit();

    WindowHost& host_;
    const MainWindowContext context_;
    bool logFileExists_ = false;
    QString shownLogPath_;
    QTimer logFileLookout_;

    QLabel* background_;
    QLabel* logo_;
    QLabel* logHeading_;
    QLabel* logFileLabel_;
    QLabel* hotSpot_;
    QLabel* statusStrip_;
    QLabel* version_;
    QLabel* programManagerLink_;

    QPushButton* viewLogButton_;
    QPushButton* historyButton_;
    QPushButton* statisticsButton_;
    QPushButton* costTestButton_;
    QPushButton* configureButton_;
    QPushButton* aboutButton_;
    QPushButton* helpButton_;
    QPushButton* exitButton_;

    // Each made when first needed; null until then.
    DialoguePanel* dialoguePanel_ = nullptr;
    CostTestPanel* costTestPanel_ = nullptr;
    AboutPanel* aboutPanel_ = nullptr;
    HistoryPanel* historyPanel_ = nullptr;
    StatisticsPanel* statisticsPanel_ = nullptr;
    bool textsAssigned_ = false;
    bool hiddenPanelsPending_ = true;
    QPointer<LogView> logView_;
    std::map<PanelLayer, PanelReturn> panelReturns_;
};

}  // namespace wendmark
