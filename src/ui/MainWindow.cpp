/*
 * A window that takes its title from message 1 and leaves the decision to quit to the App it
 * refers to, which must outlive it.
 */
#include "ui/MainWindow.h"

#include <QCloseEvent>

#include "startup/App.h"

namespace wendmark {

MainWindow::MainWindow(App& app) : app_(app) { setObjectName(QStringLiteral("MainWindow")); }

MainWindow::~MainWindow() = default;

void MainWindow::PlaceAtSavedPosition() {}
void MainWindow::PrepareMainWindow() { UpdateCaption(); }
void MainWindow::UpdateCaption() { setWindowTitle(app_.program.messages[1]); }
void MainWindow::ShowLogFile(const QString&) {}
void MainWindow::EnableDialogButtons() {}
void MainWindow::DisableDialogButtons() {}
void MainWindow::SetConfigurationButtonEnabled(bool) {}
void MainWindow::OpenHistoryPanel() {}
void MainWindow::OpenCostTestPanel() {}
void MainWindow::OpenStatisticsPanel() {}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; QuitProgram decides what happens
    // next.
    event->ignore();
    app_.QuitProgram();
}

}  // namespace wendmark
