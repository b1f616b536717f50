#pragma once

#include <QWidget>

namespace wendmark {

class App;

// The window an interactive start shows: the log file, the dialog buttons
// and the dialogue panel that hosts history, statistics, cost test and About.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(App& app);
    ~MainWindow() override;

    // Places the window at its saved position and lays out its controls.
    void PlaceAtSavedPosition();
    // Assigns every caption and shows the log file.
    void PrepareMainWindow();
    // Message 1, and the settings file's name in capitals when one is set.
    void UpdateCaption();
    void ShowLogFile(const QString& path);
    void EnableDialogButtons();
    void DisableDialogButtons();
    void SetConfigurationButtonEnabled(bool enabled);

    // The panels that the run modes open directly.
    void OpenHistoryPanel();
    void OpenCostTestPanel();
    void OpenStatisticsPanel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    App& app_;
};

}  // namespace wendmark
