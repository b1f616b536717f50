// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/platform/RasSimulated.h"

#include <QFile>
#include <QSaveFile>

namespace wendmark {

// Plays a dial-up link through a state file that is read again at each query, so editing the file
// connects or disconnects it.
SimulatedLinks::SimulatedLinks(QString statePath) : statePath_(std::move(statePath)) {}

quint32 SimulatedLinks::ActiveConnection() {
    QFile state(statePath_);
    if (!state.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray text = state.read(64).trimmed().toLower();
    return text == "up" ? kHandle : 0;
}

void SimulatedLinks::HangUp(quint32 handle) {
    if (handle != kHandle) {
        return;
    }
    // QSaveFile replaces the file on commit, so a reader does not meet a half-written state.
    QSaveFile state(statePath_);
    if (state.open(QIODevice::WriteOnly)) {
        state.write("down\n");
        state.commit();
    }
}

}  // namespace wendmark
