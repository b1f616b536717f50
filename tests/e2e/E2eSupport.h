#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "support/TempFolder.h"

namespace wendmark::e2e {

// Runs the built program as separate processes in a scratch program folder
// and a scratch runtime folder, and drives them with wendmark-ctl.
class ProgramRun : public ::testing::Test {
  protected:
    ProgramRun();
    ~ProgramRun() override;

    // A program folder with the shipped catalogue, sounds and help.
    QString Home() const { return home_.path(); }
    QString HomeFile(const QString& name) const { return home_.file(name); }
    void WriteHomeFile(const QString& name, const QByteArray& bytes) const {
        home_.Write(name, bytes);
    }
    QByteArray ReadHomeFile(const QString& name) const { return home_.Read(name); }
    void RemoveHomeFile(const QString& name) const;
    // What the window registry's runtime folder holds: one socket for each
    // live process.
    QStringList RuntimeFolderEntries() const;

    // Starts wendmark with the arguments; `fakeTime` (for example
    // "@2026-12-15 17:30:00", or with " x60" for a faster clock) runs it
    // under faketime.
    QProcess& Start(const QStringList& arguments, const QString& fakeTime = {});
    // Starts another program of the build folder (the stand-in dialer) the
    // same way.
    QProcess& StartTool(const QString& name, const QStringList& arguments,
                        const QString& fakeTime = {});
    // Runs wendmark-ctl to its end; returns its exit status.
    int Ctl(const QStringList& arguments, QString* output = nullptr);
    QStringList WindowTitles();
    // Waits until a window with this exact title is listed (or is gone).
    bool WaitForWindow(const QString& title, int timeoutMs = 15000);
    bool WaitForWindowGone(const QString& title, int timeoutMs = 15000);
    // Waits for the process to end; false on time-out.
    bool WaitForExit(QProcess& process, int timeoutMs = 15000);

    // Puts a stand-in for the desktop's URL opener first on the PATH of the
    // processes started from now on; OpenedUrl waits for the first address
    // it was asked to open (the help, for one).
    void RecordUrlOpens();
    QString OpenedUrl(int timeoutMs = 15000) const;

    QProcessEnvironment Environment(const QString& fakeTime = {}) const;
    // Variables that replace Qt's offscreen display in every process started
    // from now on (a compositor of the test's own); an empty value removes
    // the variable.
    void SetDisplayEnvironment(const QList<QPair<QString, QString>>& variables) {
        display_ = variables;
    }
    static QString BinDir();
    static QString SourceDir();

  private:
    static constexpr int kQuietMs = 1000;
    void EndProcessesOfThisRun();
    static bool BelongsToThisRun(qint64 pid, const QByteArray& mark);

    TempFolder home_;
    TempFolder runtime_;
    QList<QPair<QString, QString>> display_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace wendmark::e2e
