// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace wendmark {

// The dial-up links of the system. A connection is known by a handle that
// is never 0; 0 means no connection.
class DialUpLinks {
  public:
    virtual ~DialUpLinks() = default;
    // The first link that is up and running, else 0.
    virtual quint32 ActiveConnection() = 0;
    // The interface name of a connection, empty where links have none (the
    // simulated one).
    virtual QString LinkName(quint32 handle) {
        (void)handle;
        return {};
    }
    // The names of every link that is up and running.
    virtual QStringList ConnectedLinkNames() { return {}; }
    // Ends the link; a link that has gone already is not an error.
    virtual void HangUp(quint32 handle) = 0;
    // Calls `changed` from the event loop whenever a link may have changed,
    // for as long as `context` lives. False when changes can only be seen by
    // asking again.
    [[nodiscard]] virtual bool WatchChanges(QObject* context, std::function<void()> changed) {
        (void)context;
        (void)changed;
        return false;
    }
};

// The links of a run that watches none (a console command): never a
// connection.
class NoDialUpLinks final : public DialUpLinks {
  public:
    quint32 ActiveConnection() override { return 0; }
    void HangUp(quint32) override {}
};

// The links of this system: the simulated link named by WENDMARK_RAS_SIM,
// else the point-to-point interfaces (WENDMARK_RAS_INTERFACES, default
// "ppp*").
std::unique_ptr<DialUpLinks> OpenDialUpLinks();

}  // namespace wendmark
