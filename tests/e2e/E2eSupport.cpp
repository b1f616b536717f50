// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "e2e/E2eSupport.h"

#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "support/SanitizerDefaults.h"
#include "support/TestPaths.h"

namespace wendmark::e2e {
namespace {

// Copies the plain files first, then calls itself for each subfolder. Hidden entries are not
// listed, so they stay behind. A source that does not exist gives empty lists and leaves just an
// empty target folder.
void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
    }
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        CopyFolder(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
    }
}

// The shared part of libfaketime's clock (0.9.10, as Debian ships it): the
// counters, then the real, monotonic, raw monotonic and boot times at which
// the first process started; a negative nanosecond field means "not yet".
struct FakeClockShare {
    // The struct is written byte for byte into the shared memory, so the order, width and number
    // of its fields are a layout agreed with the library and cannot change here alone.
    std::uint64_t ticks = 0;
    std::uint64_t fileIndex = 0;
    struct timespec startTimes[4] = {{0, -1}, {0, -1}, {0, -1}, {0, -1}};
};

std::atomic<int> clocksMade{0};

// The pid keeps test programs running side by side apart, the counter the clocks within one of
// them: pid 4321 names its first semaphore "/wendmark-e2e-4321-0-sem". The leading slash is the
// form POSIX asks of such names.
QByteArray ClockName(const char* kind) {
    return QByteArrayLiteral("/wendmark-e2e-") + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(clocksMade.load()) + '-' + kind;
}

// An object of that name that a killed run of this pid left behind is ours
// to replace.
sem_t* MakeSemaphore(const QByteArray& name) {
    // O_EXCL makes a leftover object show as EEXIST instead of being joined with whatever count it
    // had. The initial count of 1 lets the first process that waits on it pass.
    sem_t* made = ::sem_open(name.constData(), O_CREAT | O_EXCL, 0600, 1);
    if (made == SEM_FAILED && errno == EEXIST) {
        ::sem_unlink(name.constData());
        made = ::sem_open(name.constData(), O_CREAT | O_EXCL, 0600, 1);
    }
    return made;
}

// Returns an open descriptor that the caller must close, or a negative number with errno set when
// the second try fails too. The new object has length zero until something is written to it.
int MakeSharedMemory(const QByteArray& name) {
    int fd = ::shm_open(name.constData(), O_CREAT | O_EXCL | O_RDWR, 0600);
    if (fd < 0 && errno == EEXIST) {
        ::shm_unlink(name.constData());
        fd = ::shm_open(name.constData(), O_CREAT | O_EXCL | O_RDWR, 0600);
    }
    return fd;
}

QString FakeTimeLibrary() {
    return QStringLiteral(WENDMARK_FAKETIME_LIBRARY);
}

// What a report holds besides LeakSanitizer's notes that a thread ended
// while the leak check stopped the process; those notes are no finding.
QString SanitizerFindings(const QString& report) {
    // With the multiline option "^" matches at the start of each line, so notes in the middle of a
    // report go too. The optional newline is removed with them.
    static const QRegularExpression threadGone(
        QStringLiteral("^==\\d+==Unable to get registers from thread \\d+\\.\\n?"),
        QRegularExpression::MultilineOption);
    QString findings = report;
    findings.remove(threadGone);
    // A report that held nothing but those notes is empty after trimming, which is what the caller
    // tests for.
    return findings.trimmed();
}

}  // namespace

SharedFakeClock::SharedFakeClock() : semaphore_(ClockName("sem")), memory_(ClockName("shm")) {
    // Counted up only after the initialisers have built both names, so a semaphore and its memory
    // carry the same number and the next clock gets a new one.
    ++clocksMade;
    sem_t* semaphore = MakeSemaphore(semaphore_);
    if (semaphore == SEM_FAILED) {
        ADD_FAILURE() << "cannot make the clock's semaphore: " << std::strerror(errno);
        return;
    }
    ::sem_close(semaphore);
    const int fd = MakeSharedMemory(memory_);
    const FakeClockShare share;
    // Writing to the empty object also gives it its size, so no separate call to set the length is
    // needed. A short write counts as a failure, since a process would then read an incomplete
    // share.
    const bool written = fd >= 0 && ::write(fd, &share, sizeof share) == sizeof share;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!written) {
        ADD_FAILURE() << "cannot make the clock's shared memory: " << std::strerror(errno);
        ::sem_unlink(semaphore_.constData());
        ::shm_unlink(memory_.constData());
        return;
    }
    // Set last, once both objects exist. The failing paths above have removed what they made, so
    // the destructor and Names() need to look at this flag alone.
    made_ = true;
}

SharedFakeClock::~SharedFakeClock() {
    if (made_) {
        ::sem_unlink(semaphore_.constData());
        ::shm_unlink(memory_.constData());
    }
}

QString StoppedAt(const QString& moment) {
    // libfaketime reads "@T" as a clock started at T, a bare "T" as T for good.
    const bool running = moment.contains(QLatin1String(" x"));
    // "@2026-12-16 17:30:00" becomes "2026-12-16 17:30:00", while "@2026-12-16 17:30:00 x60" comes
    // back unchanged, as does a moment without the "@".
    return moment.startsWith(QLatin1Char('@')) && !running ? moment.mid(1) : moment;
}

// Tries it for real by running "true" inside new mount and pid namespaces. QProcess::execute gives
// a negative number when the tool cannot be started or crashes, so a machine without unshare
// answers false as well.
bool CanMakePrivateMounts() {
    return QProcess::execute(
               QStringLiteral("unshare"),
               {QStringLiteral("--mount"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                QStringLiteral("--mount-proc"), QStringLiteral("true")}) == 0;
}

QString SharedFakeClock::Names() const {
    // The semaphore's name comes first, then a blank, then the memory's name.
    return made_ ? QString::fromLatin1(semaphore_ + ' ' + memory_) : QString();
}

QString ProcessTest::BinDir() {
    return testing::ProgramFolder();
}
QString ProcessTest::SourceDir() {
    return testing::SourceFolder();
}

ProcessTest::ProcessTest() {
    const QDir bin(BinDir());
    for (const QString& name :
         bin.entryList({QStringLiteral("*.asc"), QStringLiteral("*.wav")}, QDir::Files)) {
        QFile::copy(bin.filePath(name), home_.file(name));
    }
    CopyFolder(bin.filePath(QStringLiteral("help")), home_.file(QStringLiteral("help")));
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The order matters: the processes held here end first, then those they left behind, and only then
// are the reports read, when nothing is writing them any more. The folders and clocks are members,
// so they outlive this body.
ProcessTest::~ProcessTest() {
    for (const auto& process : processes_) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    EndProcessesOfThisRun();
    ExpectNoSanitizerReports();
}

void ProcessTest::ExpectNoSanitizerReports() const {
    const QDir folder(reports_.path());
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile report(folder.filePath(name));
        report.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(report.readAll());
        if (!SanitizerFindings(text).isEmpty()) {
            // A non-fatal failure, so the loop goes on and the findings of the other processes are
            // told too.
            ADD_FAILURE() << "a process of this run reported:\n" << text.toStdString();
        }
    }
}

// Processes that the program started by itself (a successor of the timer
// mode, the runs of the dialer's scripts) are not ours to wait for, and they
// hold our output open. Every live process whose environment names this
// run's runtime folder goes, until none has turned up for a while.
void ProcessTest::EndProcessesOfThisRun() {
    // Built from the setting as the processes received it, relative or absolute, because it is
    // compared with the text in their environment and not with a resolved path.
    const QByteArray mark = "WENDMARK_RUNTIME_DIR=" + runtimeSetting_.toLocal8Bit();
    const qint64 self = QCoreApplication::applicationPid();
    // Each kill restarts the quiet time of 1000 ms, so a process started just before its parent
    // died is still caught. The limit of 10000 ms ends the loop even if new ones keep turning up.
    QDeadlineTimer quiet(kQuietMs);
    QDeadlineTimer limit(10 * kQuietMs);
    while (!quiet.hasExpired() && !limit.hasExpired()) {
        for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = name.toLongLong(&number);
            // /proc also lists folders that are no processes, which fail the number test. Process
            // 1 and the test program itself are never candidates.
            if (number && pid > 1 && pid != self && BelongsToThisRun(pid, mark)) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                quiet = QDeadlineTimer(kQuietMs);
            }
        }
        QThread::msleep(100);
    }
}

// The kernel shows the environment as entries ended by zero bytes. Whole entries are compared, so
// a folder whose name merely begins like this run's does not match. A process that has gone or
// belongs to another user cannot be read and counts as foreign.
bool ProcessTest::BelongsToThisRun(qint64 pid, const QByteArray& mark) {
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly)) {
        return false;
    }
    return environ.readAll().split('\0').contains(mark);
}

QStringList ProcessTest::RuntimeFolderEntries() const {
    // QDir::System is needed for the sockets, which Qt does not list among plain files.
    return QDir(runtime_.path())
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

void ProcessTest::RemoveHomeFile(const QString& name) const {
    QFile::remove(home_.file(name));
}

QProcessEnvironment ProcessTest::Environment() const {
    // Read afresh at each call, so variables that a test sets with qputenv, such as the PATH or
    // the locale, reach the processes started afterwards.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WENDMARK_HOME"), home_.path());
    env.insert(QStringLiteral("WENDMARK_RUNTIME_DIR"), runtimeSetting_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.file(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.file(QStringLiteral(".local")));
    // Comes after the offscreen platform is set, so that a test's own display can replace or
    // remove it.
    for (const auto& [name, value] : display_) {
        if (value.isEmpty()) {
            env.remove(name);
        } else {
            env.insert(name, value);
        }
    }
    // The stacks' depth comes first, so that ASAN_OPTIONS given to the test
    // can change it. Leak checks stay on in every process; what they find
    // lands in a file per process, so that processes the program starts by
    // itself, whose output no test reads, are checked too.
    const QString given = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               QString::fromLatin1(deepStacks_ ? testing::kDeepAllocationStacks
                                               : testing::kAllocationStacks) +
                   (given.isEmpty() ? QString() : QStringLiteral(":") + given));
    // Quoted, for a temporary folder with blanks or colons in its path.
    const QString report =
        QStringLiteral("log_path=\"") + reports_.file(QStringLiteral("report")) + QLatin1Char('"');
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const QString variable = QString::fromLatin1(name);
        const QString options = env.value(variable);
        // The report path is added behind the options already there, with a colon only between two
        // parts: an unset UBSAN_OPTIONS becomes the path alone.
        env.insert(variable,
                   options + (options.isEmpty() ? QString() : QStringLiteral(":")) + report);
    }
    // Only a finding makes a report: the list of suppressions used is none.
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               env.value(QStringLiteral("LSAN_OPTIONS")) + QStringLiteral(":print_suppressions=0"));
    return env;
}

// Expects an environment made by Environment(), since it adds to the ASAN_OPTIONS set there.
// Libraries already preloaded are kept, behind libfaketime.
void ProcessTest::UseFakeClock(QProcessEnvironment& env, const QString& fakeTime) {
    const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
    env.insert(QStringLiteral("LD_PRELOAD"),
               FakeTimeLibrary() + (preload.isEmpty() ? QString() : QStringLiteral(":") + preload));
    env.insert(QStringLiteral("FAKETIME"), fakeTime);
    // Only the wall clock is faked. Timers and time-outs that use the monotonic clock run at their
    // true pace, even while the date stands still.
    env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    // Kept until the fixture goes, because the clock's destructor removes the names, and processes
    // started later by this one still have to open them.
    clocks_.push_back(std::make_unique<SharedFakeClock>());
    env.insert(QStringLiteral("FAKETIME_SHARED"), clocks_.back()->Names());
    // A preloaded libfaketime comes before the sanitizer runtime.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
}

QProcess& ProcessTest::Start(const QStringList& arguments, const QString& fakeTime) {
    return StartTool(QStringLiteral("wendmark"), arguments, fakeTime);
}

QProcess& ProcessTest::StartTool(const QString& name, const QStringList& arguments,
                                 const QString& fakeTime) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = Environment();
    if (!fakeTime.isEmpty()) {
        UseFakeClock(env, fakeTime);
    }
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(home_.path());
    if (errorsKept_) {
        // The process is not in the list yet, hence the 1 added: the first file is "1-wendmark".
        // ErrorOutputs sorts by this number.
        process->setStandardErrorFile(
            errors_.file(QStringLiteral("%1-%2").arg(processes_.size() + 1).arg(name)));
    } else {
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process->start(BinDir() + QLatin1Char('/') + name, arguments);
    process->waitForStarted(kPatienceMs);
    processes_.push_back(std::move(process));
    // The reference stays valid when later starts make the vector grow, since the vector moves the
    // pointers and not the processes.
    return *processes_.back();
}

QString ProcessTest::ErrorOutputs() const {
    QString outputs;
    QStringList names = QDir(errors_.path()).entryList(QDir::Files);
    // Sorted by the number before the dash, as sorting by name would put "10-wendmark" before
    // "2-wendmark".
    std::sort(names.begin(), names.end(), [](const QString& one, const QString& other) {
        return one.section(QLatin1Char('-'), 0, 0).toInt() <
               other.section(QLatin1Char('-'), 0, 0).toInt();
    });
    for (const QString& name : names) {
        outputs += QStringLiteral("error output of process %1:\n").arg(name) +
                   QString::fromUtf8(errors_.Read(name));
    }
    return outputs;
}

void ProcessTest::UseRelativeRuntimeFolder() {
    // Works because processes are started with the program folder as their working folder, against
    // which they resolve this path.
    runtimeSetting_ = QDir(home_.path()).relativeFilePath(runtime_.path());
}

int ProcessTest::Ctl(const QStringList& arguments, QString* output, QString* errors) {
    QProcess ctl;
    ctl.setProcessEnvironment(Environment());
    ctl.setWorkingDirectory(home_.path());
    ctl.start(BinDir() + QStringLiteral("/wendmark-ctl"), arguments);
    if (!ctl.waitForFinished(kPatienceMs)) {
        ctl.kill();
        ctl.waitForFinished();
        // -1 stands for a time-out here and for a crash below, so it cannot be mistaken for an
        // exit status of the tool. After a time-out the output arguments are left untouched.
        return -1;
    }
    if (output) {
        *output = QString::fromUtf8(ctl.readAllStandardOutput());
    }
    if (errors) {
        *errors = QString::fromUtf8(ctl.readAllStandardError());
    }
    return ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1;
}

QString ProcessTest::Text(const QString& window, const QString& control) {
    QString out;
    EXPECT_EQ(Ctl({QStringLiteral("text"), window, control}, &out), 0) << control.toStdString();
    return out.trimmed();
}

QString ProcessTest::State(const QString& window, const QString& control) {
    QString out;
    EXPECT_EQ(Ctl({QStringLiteral("state"), window, control}, &out), 0) << control.toStdString();
    return out.trimmed();
}

void ProcessTest::Click(const QString& window, const QString& control) {
    ASSERT_EQ(Ctl({QStringLiteral("click"), window, control}), 0) << control.toStdString();
}

void ProcessTest::TypeInto(const QString& window, const QString& field, const QString& text) {
    Click(window, field);
    ASSERT_EQ(Ctl({QStringLiteral("keys"), window, QStringLiteral("Ctrl+A"),
                   QStringLiteral("text:") + text}),
              0);
}

QStringList ProcessTest::WindowTitles() {
    QString output;
    Ctl({QStringLiteral("list")}, &output);
    QStringList titles;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Keeps everything after the first tab, so a title that holds tabs itself stays whole. A
        // line without a tab gives an empty title.
        titles.append(line.section(QLatin1Char('\t'), 1));
    }
    return titles;
}

bool ProcessTest::WaitForWindow(const QString& title, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The deadline is looked at between polls only, so a slow wendmark-ctl call can carry the wait
    // past it.
    while (!deadline.hasExpired()) {
        if (WindowTitles().contains(title)) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

bool ProcessTest::WaitForWindowGone(const QString& title, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!WindowTitles().contains(title)) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

bool ProcessTest::WaitForExit(QProcess& process, int timeoutMs) {
    // The state is asked first because waitForFinished returns false for a process that has
    // already ended, which would look like a time-out.
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

void ProcessTest::RecordUrlOpens() {
    const QString tools = HomeFile(QStringLiteral("fakebin"));
    QDir().mkpath(tools);
    QFile opener(tools + QStringLiteral("/xdg-open"));
    opener.open(QIODevice::WriteOnly);
    // The script appends, so the addresses stay in the order they were opened and OpenedUrl can
    // take the first line.
    opener.write("#!/bin/sh\necho \"$@\" >> '" + HomeFile(QStringLiteral("opened.txt")).toUtf8() +
                 "'\n");
    // Closed before anything can run it: the text must have reached the file, and Linux refuses to
    // execute a file that is still open for writing.
    opener.close();
    opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    qputenv("PATH", tools.toUtf8() + ":" + qgetenv("PATH"));
}

QString ProcessTest::OpenedUrl(int timeoutMs) const {
    const QString record = HomeFile(QStringLiteral("opened.txt"));
    QDeadlineTimer deadline(timeoutMs);
    while (!QFile::exists(record) && !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    return QString::fromUtf8(ReadHomeFile(QStringLiteral("opened.txt")))
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}

}  // namespace wendmark::e2e
