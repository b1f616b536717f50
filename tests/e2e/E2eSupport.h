// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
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

// How long a whole-process test waits at most for what it expects. The
// processes run under sanitizers that unwind on every allocation, and a
// machine loaded several times over its cores keeps them waiting long; a
// test that passes waits only as long as the thing takes.
inline constexpr int kPatienceMs = 60000;

// libfaketime's clock for a run that goes to its end at `moment` (for
// example "@2026-12-15 17:30:00"): the clock stands still there, so the run
// reads that moment however long a loaded machine keeps it from starting.
// A clock with a rate (" x60") keeps running from its moment.
QString StoppedAt(const QString& moment);

// True where a private mount namespace can be made. Inside a chroot whose
// root is no mount point (a fresh root made with debootstrap) none can, and
// there a test's mounts (a network namespace's too) could reach the
// machine's or outlive the test.
bool CanMakePrivateMounts();

// libfaketime's clock shared by a process and the processes it starts, as
// the faketime wrapper shares it, but under a name of this test's own that
// is removed when the test ends: the wrapper names it after its pid and, if
// killed, leaves it behind to fail a later wrapper that gets the same pid.
class SharedFakeClock {
  public:
    SharedFakeClock();
    ~SharedFakeClock();
    SharedFakeClock(const SharedFakeClock&) = delete;
    SharedFakeClock& operator=(const SharedFakeClock&) = delete;

    // The value for FAKETIME_SHARED; empty when the clock could not be made.
    QString Names() const;

  private:
    QByteArray semaphore_;
    QByteArray memory_;
    bool made_ = false;
};

// Runs the built program as separate processes in a scratch program folder
// and a scratch runtime folder, and drives them with wendmark-ctl.
class ProcessTest : public ::testing::Test {
  protected:
    ProcessTest();
    ~ProcessTest() override;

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
    // on libfaketime's clock, which the processes it starts share.
    QProcess& Start(const QStringList& arguments, const QString& fakeTime = {});
    // Starts another program of the build folder (the stand-in dialer) the
    // same way.
    QProcess& StartTool(const QString& name, const QStringList& arguments,
                        const QString& fakeTime = {});
    // Runs wendmark-ctl to its end; returns its exit status.
    int Ctl(const QStringList& arguments, QString* output = nullptr, QString* errors = nullptr);
    // A control's text or state, and a click on it, through wendmark-ctl;
    // a control that cannot be reached fails the test.
    QString Text(const QString& window, const QString& control);
    QString State(const QString& window, const QString& control);
    void Click(const QString& window, const QString& control);
    // Clicks a field and types over its text.
    void TypeInto(const QString& window, const QString& field, const QString& text);
    // From now on every process names the runtime folder relative to the
    // program folder, its working folder.
    void UseRelativeRuntimeFolder();
    QStringList WindowTitles();
    // Waits until a window with this exact title is listed (or is gone).
    bool WaitForWindow(const QString& title, int timeoutMs = kPatienceMs);
    bool WaitForWindowGone(const QString& title, int timeoutMs = kPatienceMs);
    // Waits for the process to end; false on time-out.
    bool WaitForExit(QProcess& process, int timeoutMs = kPatienceMs);

    // Puts a stand-in for the desktop's URL opener first on the PATH of the
    // processes started from now on; OpenedUrl waits for the first address
    // it was asked to open (the help, for one).
    void RecordUrlOpens();
    QString OpenedUrl(int timeoutMs = kPatienceMs) const;

    QProcessEnvironment Environment() const;
    // Puts a process started with `env` on libfaketime's clock at
    // `fakeTime`, shared with the processes it starts.
    void UseFakeClock(QProcessEnvironment& env, const QString& fakeTime);
    // Variables that replace Qt's offscreen display in every process started
    // from now on (a compositor of the test's own); an empty value removes
    // the variable.
    void SetDisplayEnvironment(const QList<QPair<QString, QString>>& variables) {
        display_ = variables;
    }
    // From now on every process keeps allocation stacks deep enough for
    // the suppression of Mesa's block under Qt's Wayland EGL integration.
    void KeepDeepAllocationStacks() { deepStacks_ = true; }
    // From now on the error output of every process started goes to a file
    // of its own instead of the test's, for ErrorOutputs to tell.
    void KeepErrorOutputs() { errorsKept_ = true; }
    // What the processes started since wrote there, each under its name.
    QString ErrorOutputs() const;
    static QString BinDir();
    static QString SourceDir();

  private:
    static constexpr int kQuietMs = 1000;
    void EndProcessesOfThisRun();
    static bool BelongsToThisRun(qint64 pid, const QByteArray& mark);
    // Every report that a sanitizer wrote for a process of this run fails
    // the test, whichever process it was.
    void ExpectNoSanitizerReports() const;

    TempFolder home_;
    TempFolder runtime_;
    QList<QPair<QString, QString>> display_;
    bool deepStacks_ = false;
    bool errorsKept_ = false;
    TempFolder errors_;
    TempFolder reports_;
    QString runtimeSetting_ = runtime_.path();
    std::vector<std::unique_ptr<SharedFakeClock>> clocks_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

// A fixture of Base whose processes run in the locale that the test's
// parameter names (LC_ALL and LANG), as a desktop or a shell of that locale
// would start them.
template <typename Base>
class InLocale : public Base, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        Base::SetUp();
        qputenv("LC_ALL", this->GetParam());
        qputenv("LANG", this->GetParam());
    }
    void TearDown() override {
        qunsetenv("LC_ALL");
        qunsetenv("LANG");
        Base::TearDown();
    }
};

}  // namespace wendmark::e2e
