#include "e2e/E2eSupport.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace wendmark::e2e {
namespace {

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

}  // namespace

QString ProgramRun::BinDir() {
    return qEnvironmentVariable("WENDMARK_BIN_DIR");
}
QString ProgramRun::SourceDir() {
    return qEnvironmentVariable("WENDMARK_SOURCE_DIR");
}

ProgramRun::ProgramRun() {
    const QDir bin(BinDir());
    for (const QString& name :
         bin.entryList({QStringLiteral("*.asc"), QStringLiteral("*.wav")}, QDir::Files)) {
        QFile::copy(bin.filePath(name), home_.file(name));
    }
    CopyFolder(bin.filePath(QStringLiteral("help")), home_.file(QStringLiteral("help")));
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ProgramRun::~ProgramRun() {
    for (const auto& process : processes_) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    EndProcessesOfThisRun();
}

// Processes that the program started by itself (a successor of the timer
// mode, the runs of the dialer's scripts) are not ours to wait for, and they
// hold our output open. Every live process whose environment names this
// run's runtime folder goes, until none has turned up for a while.
void ProgramRun::EndProcessesOfThisRun() {
    const QByteArray mark = "WENDMARK_RUNTIME_DIR=" + runtime_.path().toLocal8Bit();
    const qint64 self = QCoreApplication::applicationPid();
    QDeadlineTimer quiet(kQuietMs);
    QDeadlineTimer limit(10 * kQuietMs);
    while (!quiet.hasExpired() && !limit.hasExpired()) {
        for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = name.toLongLong(&number);
            if (number && pid > 1 && pid != self && BelongsToThisRun(pid, mark)) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                quiet = QDeadlineTimer(kQuietMs);
            }
        }
        QThread::msleep(100);
    }
}

bool ProgramRun::BelongsToThisRun(qint64 pid, const QByteArray& mark) {
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly)) {
        return false;
    }
    return environ.readAll().split('\0').contains(mark);
}

QStringList ProgramRun::RuntimeFolderEntries() const {
    return QDir(runtime_.path())
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

void ProgramRun::RemoveHomeFile(const QString& name) const {
    QFile::remove(home_.file(name));
}

QProcessEnvironment ProgramRun::Environment(const QString& fakeTime) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WENDMARK_HOME"), home_.path());
    env.insert(QStringLiteral("WENDMARK_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.file(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.file(QStringLiteral(".local")));
    for (const auto& [name, value] : display_) {
        if (value.isEmpty()) {
            env.remove(name);
        } else {
            env.insert(name, value);
        }
    }
    if (!fakeTime.isEmpty()) {
        env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        // A preloaded libfaketime comes before the sanitizer runtime.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? QString() : QStringLiteral(":")) +
                       QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
    }
    return env;
}

QProcess& ProgramRun::Start(const QStringList& arguments, const QString& fakeTime) {
    return StartTool(QStringLiteral("wendmark"), arguments, fakeTime);
}

QProcess& ProgramRun::StartTool(const QString& name, const QStringList& arguments,
                                const QString& fakeTime) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment(fakeTime));
    process->setWorkingDirectory(home_.path());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString binary = BinDir() + QLatin1Char('/') + name;
    if (fakeTime.isEmpty()) {
        process->start(binary, arguments);
    } else {
        process->start(
            QStringLiteral("faketime"),
            QStringList{QStringLiteral("-m"), QStringLiteral("-f"), fakeTime, binary} + arguments);
    }
    process->waitForStarted(5000);
    processes_.push_back(std::move(process));
    return *processes_.back();
}

int ProgramRun::Ctl(const QStringList& arguments, QString* output) {
    QProcess ctl;
    ctl.setProcessEnvironment(Environment());
    ctl.start(BinDir() + QStringLiteral("/wendmark-ctl"), arguments);
    if (!ctl.waitForFinished(20000)) {
        ctl.kill();
        ctl.waitForFinished();
        return -1;
    }
    if (output) {
        *output = QString::fromUtf8(ctl.readAllStandardOutput());
    }
    return ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1;
}

QStringList ProgramRun::WindowTitles() {
    QString output;
    Ctl({QStringLiteral("list")}, &output);
    QStringList titles;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        titles.append(line.section(QLatin1Char('\t'), 1));
    }
    return titles;
}

bool ProgramRun::WaitForWindow(const QString& title, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (WindowTitles().contains(title)) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

bool ProgramRun::WaitForWindowGone(const QString& title, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!WindowTitles().contains(title)) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

bool ProgramRun::WaitForExit(QProcess& process, int timeoutMs) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

void ProgramRun::RecordUrlOpens() {
    const QString tools = HomeFile(QStringLiteral("fakebin"));
    QDir().mkpath(tools);
    QFile opener(tools + QStringLiteral("/xdg-open"));
    opener.open(QIODevice::WriteOnly);
    opener.write("#!/bin/sh\necho \"$@\" >> '" + HomeFile(QStringLiteral("opened.txt")).toUtf8() +
                 "'\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    qputenv("PATH", tools.toUtf8() + ":" + qgetenv("PATH"));
}

QString ProgramRun::OpenedUrl(int timeoutMs) const {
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
