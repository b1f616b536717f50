// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RasLinux.h"

#include <fnmatch.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>

namespace wendmark {
namespace {

// Finds point-to-point links among the system's interfaces and ends them through their pppd.
// Interface lists are read afresh with getifaddrs, filtered by both flags below and by the
// wildcards, and a link is handed out as its interface index, which is turned back into a name
// when it is shown or hung up. The netlink socket opened at construction serves only WatchChanges,
// so the queries work without it.
constexpr unsigned kConnectedFlags = IFF_UP | IFF_RUNNING;

int OpenLinkNotifications() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        return -1;
    }
    // A zero nl_pid lets the kernel choose the socket's address; the RTMGRP_LINK group brings its
    // link messages.
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray ReadSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(256) : QByteArray();
}

// A pid file can outlast its pppd and the number be given to another process, so the name is
// compared before a signal is sent. The kernel ends comm with a newline, hence the trimming.
bool IsPppd(qint64 pid) {
    return ReadSmallFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() == "pppd";
}

}  // namespace

QStringList InterfacePatterns(const QString& text) {
    QStringList patterns;
    QString pattern;
    // The added blank closes the last pattern: "ppp0, wwan*" gives ppp0 and wwan*, and the empty
    // piece between comma and blank is skipped.
    for (const QChar c : text + QLatin1Char(' ')) {
        if (c.isSpace() || c == QLatin1Char(',')) {
            if (!pattern.isEmpty()) {
                patterns.append(pattern);
            }
            pattern.clear();
        } else {
            pattern += c;
        }
    }
    return patterns.isEmpty() ? QStringList{QStringLiteral("ppp*")} : patterns;
}

qint64 PidFromPidFile(const QByteArray& content) {
    const QByteArray first = content.left(content.indexOf('\n')).trimmed();
    // Nine digits at most stay within a 32-bit pid_t, as 999999999 is below 2147483647.
    if (first.isEmpty() || first.size() > 9) {
        return 0;
    }
    // toLongLong() alone would accept a sign, and kill() takes a negative number as a process
    // group.
    for (const char c : first) {
        if (c < '0' || c > '9') {
            return 0;
        }
    }
    const qint64 pid = first.toLongLong();
    // 1 is init; a pid file that names it was not written by pppd.
    return pid > 1 ? pid : 0;
}

PppLinks::PppLinks(const QStringList& patterns, QString pidFolder)
    : pidFolder_(std::move(pidFolder)), netlink_(OpenLinkNotifications()) {
    for (const QString& pattern : patterns) {
        wildcards_.append(QFile::encodeName(pattern));
    }
}

PppLinks::~PppLinks() {
    // The notifier watches the descriptor, so it goes before the descriptor is closed.
    notifier_.reset();
    if (netlink_ >= 0) {
        ::close(netlink_);
    }
}

bool PppLinks::Matches(const QString& interfaceName) const {
    // No backslash escapes, as in Qt's wildcards; a name holds no '/'.
    const QByteArray name = QFile::encodeName(interfaceName);
    return std::any_of(wildcards_.cbegin(), wildcards_.cend(), [&name](const QByteArray& pattern) {
        return ::fnmatch(pattern.constData(), name.constData(), FNM_NOESCAPE) == 0;
    });
}

quint32 PppLinks::ActiveConnection() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return 0;
    }
    quint32 handle = 0;
    // An interface that vanishes before if_nametoindex() gives 0, and the search then goes on to
    // the next entry.
    for (const ifaddrs* entry = list; entry != nullptr && handle == 0; entry = entry->ifa_next) {
        if ((entry->ifa_flags & kConnectedFlags) == kConnectedFlags &&
            Matches(QString::fromLocal8Bit(entry->ifa_name))) {
            handle = ::if_nametoindex(entry->ifa_name);
        }
    }
    ::freeifaddrs(list);
    return handle;
}

QStringList PppLinks::ConnectedLinkNames() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return {};
    }
    // getifaddrs lists an interface once for each of its addresses.
    QStringList names;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const QString name = QString::fromLocal8Bit(entry->ifa_name);
        if ((entry->ifa_flags & kConnectedFlags) == kConnectedFlags && Matches(name) &&
            !names.contains(name)) {
            names.append(name);
        }
    }
    ::freeifaddrs(list);
    return names;
}

QString PppLinks::LinkName(quint32 handle) {
    char name[IF_NAMESIZE] = {};
    return handle != 0 && ::if_indextoname(handle, name) != nullptr ? QString::fromLocal8Bit(name)
                                                                    : QString();
}

void PppLinks::HangUp(quint32 handle) {
    char name[IF_NAMESIZE] = {};
    if (handle == 0 || ::if_indextoname(handle, name) == nullptr) {
        return;
    }
    // For ppp0 and the default folder this is /var/run/ppp0.pid.
    const QString pidFile =
        pidFolder_ + QLatin1Char('/') + QString::fromLocal8Bit(name) + QStringLiteral(".pid");
    const qint64 pid = PidFromPidFile(ReadSmallFile(pidFile));
    if (pid != 0 && IsPppd(pid)) {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
}

bool PppLinks::WatchChanges(QObject* context, std::function<void()> changed) {
    if (netlink_ < 0) {
        return false;
    }
    // A second call replaces the notifier and so drops the earlier callback.
    notifier_ = std::make_unique<QSocketNotifier>(netlink_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, context,
                     [this, changed = std::move(changed)] {
                         // The messages only say that something changed; the
                         // links are asked afresh.
                         char buffer[8192];
                         // Emptying the socket keeps the notifier from firing again for the same
                         // burst, so several queued messages lead to one call.
                         while (::recv(netlink_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
                         }
                         changed();
                     });
    return true;
}

}  // namespace wendmark
