// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A stand-in for the Trumpet Winsock dialer, for tests and demonstrations:
// a window titled "Trumpet Winsock" that "connects" when it starts, running
// the exec lines of login.cmd, and hangs up on Enter followed by Alt+D, B,
// running those of bye.cmd. Alt+D, L connects again.
//
// usage: trumpet [SCRIPT_FOLDER]   (default: the current folder)

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "DialerScript.h"
#include "core/platform/Processes.h"
#include "gui/platform/WindowRegistry.h"

namespace {

using wendmark::trumpet::ExecCommands;

class DialerWindow final : public QWidget {
  public:
    explicit DialerWindow(QString scriptFolder) : scriptFolder_(std::move(scriptFolder)) {
        setWindowTitle(QStringLiteral("Trumpet Winsock"));
        setFocusPolicy(Qt::StrongFocus);
        status_ = new QLabel(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(status_);
        resize(360, 120);
    }

    void Connect() {
        RunScript(QStringLiteral("login.cmd"));
        status_->setText(QStringLiteral("On line. Enter, then Alt+D, B hangs up."));
        online_ = true;
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool alt = event->modifiers() & Qt::AltModifier;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            step_ = Step::Entered;
        } else if (key == Qt::Key_D && alt) {
            step_ = step_ == Step::Entered || !online_ ? Step::MenuOpen : Step::None;
        } else if (key == Qt::Key_B && step_ == Step::MenuOpen && online_) {
            step_ = Step::None;
            HangUp();
        } else if (key == Qt::Key_L && step_ == Step::MenuOpen && !online_) {
            step_ = Step::None;
            Connect();
        } else {
            step_ = Step::None;
        }
    }

  private:
    enum class Step { None, Entered, MenuOpen };

    void HangUp() {
        online_ = false;
        status_->setText(QStringLiteral("Off line. Alt+D, L connects again."));
        RunScript(QStringLiteral("bye.cmd"));
    }

    void RunScript(const QString& name) {
        const QString path = QDir(scriptFolder_).filePath(name);
        for (const QStringList& command : ExecCommands(path)) {
            const bool started =
                wendmark::StartProgram(command.first(), command.mid(1), scriptFolder_);
            std::printf("trumpet: %s %s: %s\n", qPrintable(name),
                        qPrintable(command.join(QLatin1Char(' '))),
                        started ? "started" : "cannot be started");
            std::fflush(stdout);
        }
    }

    QString scriptFolder_;
    QLabel* status_;
    Step step_ = Step::None;
    bool online_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString scriptFolder = QDir(arguments.value(0, QDir::currentPath())).absolutePath();

    // Registered under its own name, so that it never counts as a run of
    // the program itself. Unregistered, the program could never find it to
    // hang up: better no dialer than one that seems to work.
    wendmark::WindowRegistry registry(QStringLiteral("trumpet"));
    if (!registry.Start()) {
        std::fprintf(stderr, "trumpet: its window cannot be registered; not started\n");
        return 1;
    }
    DialerWindow window(scriptFolder);
    window.show();
    window.Connect();
    return QApplication::exec();
}
