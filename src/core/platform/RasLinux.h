// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;

#include "core/platform/Ras.h"

namespace wendmark {

// Point-to-point links of Linux: a connection is an interface whose name
// matches one of the patterns and that is up and running (ppp links report
// the operational state "unknown", so the flags decide). The handle is the
// interface index. Link changes are heard on a netlink socket.
class PppLinks final : public DialUpLinks {
  public:
    // patterns: shell wildcards such as "ppp*"; pidFolder: where pppd
    // leaves "<interface>.pid".
    explicit PppLinks(const QStringList& patterns, QString pidFolder = QStringLiteral("/var/run"));
    ~PppLinks() override;
    PppLinks(const PppLinks&) = delete;
    PppLinks& operator=(const PppLinks&) = delete;

    quint32 ActiveConnection() override;
    QString LinkName(quint32 handle) override;
    QStringList ConnectedLinkNames() override;
    // Asks the link's pppd to end it (SIGTERM), as poff does; only a pid
    // file that holds a plain number naming a running pppd is believed.
    void HangUp(quint32 handle) override;
    [[nodiscard]] bool WatchChanges(QObject* context, std::function<void()> changed) override;

    bool Matches(const QString& interfaceName) const;

  private:
    // In the file system's encoding, for fnmatch(): every session start
    // matches its links, and regular expressions would cost it more to
    // compile than the whole matching.
    QList<QByteArray> wildcards_;
    QString pidFolder_;
    int netlink_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// "ppp*" unless the text names patterns, separated by blanks or commas.
QStringList InterfacePatterns(const QString& text);

// The pid in a pppd pid file: the first line, digits only; 0 for anything
// else.
qint64 PidFromPidFile(const QByteArray& content);

}  // namespace wendmark
