// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/TerminationSignal.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace wendmark {
namespace {

// The handler may only write to a descriptor; the loop reads the other end.
int signalPipe[2] = {-1, -1};
constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int /*number*/) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Slow system calls that a signal interrupts are restarted where the system allows it, instead
    // of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        sigaction(number, &action, nullptr);
    }
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        // No handler is installed then: the three signals keep the handling they had, and the null
        // notifier_ tells the destructor to leave them alone.
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Takes one byte per activation; if two signals came close together, the byte left over
        // activates the notifier again.
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        onSignal_();
    });
    // Comes last, so that the handler finds an open socket to write to.
    SetHandler(OnSignal);
}

TerminationSignal::~TerminationSignal() {
    if (notifier_ == nullptr) {
        return;
    }
    // Must precede the closing, or a late signal would write to a closed descriptor.
    SetHandler(SIG_DFL);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace wendmark
