#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "charges/AlarmLogic.h"
#include "charges/ChargeEngine.h"
#include "session/TickTexts.h"
#include "common/Program.h"

namespace wendmark {

class MainWindow;
class SessionMessageWindow;
class TimerWindow;

// One running process: the program-wide records and the windows that the
// subsystems share. Built by the process entry and handed to every mode.
class App {
public:
    explicit App(Program& program);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Program& program;

    // The main window, created when first asked for.
    MainWindow& mainWindow();
    bool hasMainWindow() const { return mainWindow_ != nullptr; }

    // The windows of a session instance, made by the session start.
    TimerWindow* timerWindow = nullptr;
    SessionMessageWindow* sessionMessage = nullptr;
    // The watch, while a session instance shows one; closed on exit.
    QPointer<QWidget> watchWindow;
    // The live displays and the alarm of a session instance: the watch's
    // tick state, the running meter (made by the first tick), the alarm's
    // run-time state and its window.
    TickState tick;
    std::unique_ptr<RunningMeter> runningMeter;
    AlarmState alarm;
    QPointer<QWidget> alarmWindow;

    // The configuration dialog's state, which the orderly exit honours.
    bool configurationDialogOpen = false;
    bool configurationChanged = false;
    std::function<void()> saveConfigurationAs;

    // Brings the running session's timer window to the front and sends it
    // Alt+F4; no such window is not an error.
    void CloseTimerWindow();
    // Opens the help at its contents.
    void ShowHelp();
    // The orderly exit: may ask about unsaved configuration changes and then
    // stay; otherwise writes the window settings and ends.
    void QuitProgram();
    // Ends the process at once with the status; nothing more is written.
    [[noreturn]] void EndProgram(int status = 0);
    // Writes the window settings, then ends.
    [[noreturn]] void SaveWindowSettingsAndEnd(int status = 0);

private:
    std::unique_ptr<MainWindow> mainWindow_;
};

}  // namespace wendmark
