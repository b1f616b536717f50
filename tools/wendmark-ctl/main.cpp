// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// wendmark-ctl: lists the windows of the program's running processes and
// delivers keys to them, as one process of the program does to another.

#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include "core/platform/RegistryClient.h"
#include "gui/platform/RegistryKeys.h"

namespace {

constexpr int kDelivered = 0;
constexpr int kNoSuchWindow = 1;
constexpr int kUsageError = 2;
// The window exists but its process did not take the keys.
constexpr int kNotDelivered = 3;
// How long each process may take to answer. Whoever drives windows from
// outside waits for a process that is slow (a loaded machine, a window
// that takes long to build) rather than take it for one without windows;
// only a process that does not answer in this long counts as stuck.
constexpr int kAnswerWaitMs = 60000;

int Usage() {
    std::fputs(
        "usage: wendmark-ctl list\n"
        "       wendmark-ctl keys TITLE KEY...\n"
        "       wendmark-ctl click TITLE NAME\n"
        "       wendmark-ctl text TITLE NAME\n"
        "       wendmark-ctl state TITLE NAME\n"
        "KEY: Alt+F4, Enter, Esc, Tab, Alt+D, B, any Qt key name, or text:SOME TEXT\n"
        "NAME: a control's objectName (Command21, Text9, Label14(3)), or a path of\n"
        "      them for a control inside another (Spin3(5)/Up)\n"
        "exit status of keys: 0 delivered, 1 no such window, 2 usage, 3 not delivered\n",
        stderr);
    return kUsageError;
}

int ListWindows() {
    wendmark::RegistryClient client(kAnswerWaitMs);
    for (const wendmark::RegistryProcess& process : client.ListProcesses()) {
        for (const QString& title : process.titles) {
            std::printf("%lld\t%s\n", static_cast<long long>(process.pid), qPrintable(title));
        }
    }
    return 0;
}

int DeliverKeys(const QString& title, const QStringList& keys) {
    for (const QString& key : keys) {
        if (!wendmark::ParseKeyStroke(key)) {
            std::fprintf(stderr, "wendmark-ctl: unknown key %s\n", qPrintable(key));
            return Usage();
        }
    }
    using Result = wendmark::RegistryClient::Delivery::Result;
    wendmark::RegistryClient client(kAnswerWaitMs);
    const wendmark::RegistryClient::Delivery delivery = client.DeliverKeys(title, keys);
    switch (delivery.result) {
        case Result::Delivered:
            return kDelivered;
        case Result::NoSuchWindow:
            std::fprintf(stderr, "wendmark-ctl: no window titled %s\n", qPrintable(title));
            return kNoSuchWindow;
        case Result::NotTaken:
            break;
    }
    std::fprintf(stderr, "wendmark-ctl: the keys were not delivered: %s\n",
                 qPrintable(delivery.why));
    return kNotDelivered;
}

// A window that is there but has no such control counts as no such window
// for the exit status; the message tells them apart.
int ControlExit(wendmark::RegistryClient::ControlAnswer answer, const QString& name) {
    using Answer = wendmark::RegistryClient::ControlAnswer;
    if (answer == Answer::NoControl) {
        std::fprintf(stderr, "wendmark-ctl: no control %s\n", qPrintable(name));
    }
    return answer == Answer::Done ? kDelivered : kNoSuchWindow;
}

int ClickControl(const QString& title, const QString& name) {
    wendmark::RegistryClient client(kAnswerWaitMs);
    return ControlExit(client.ClickControl(title, name), name);
}

int PrintControl(const QString& command, const QString& title, const QString& name) {
    wendmark::RegistryClient client(kAnswerWaitMs);
    QString text;
    const auto answer = command == QLatin1String("text") ? client.ControlText(title, name, &text)
                                                         : client.ControlState(title, name, &text);
    if (answer == wendmark::RegistryClient::ControlAnswer::Done) {
        std::printf("%s\n", text.toUtf8().constData());
    }
    return ControlExit(answer, name);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.value(0);
    if (command == QLatin1String("list") && arguments.size() == 1) {
        return ListWindows();
    }
    if (command == QLatin1String("keys") && arguments.size() >= 3) {
        return DeliverKeys(arguments[1], arguments.mid(2));
    }
    if (command == QLatin1String("click") && arguments.size() == 3) {
        return ClickControl(arguments[1], arguments[2]);
    }
    if ((command == QLatin1String("text") || command == QLatin1String("state")) &&
        arguments.size() == 3) {
        return PrintControl(command, arguments[1], arguments[2]);
    }
    return Usage();
}
