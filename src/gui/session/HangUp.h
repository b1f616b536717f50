// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QtGlobal>

// The link and the session end are the timer mode's as well.
#include "core/session/TimerMode.h"

namespace wendmark {

class MessageCatalogue;
class SessionHost;
struct SettingsRecord;

// The Trumpet Winsock dialer's main window, by which it is found and told
// to hang up.
inline constexpr char kTrumpetWindowTitle[] = "Trumpet Winsock";

enum class HangUpRoute { Trumpet, Ras };

bool IsTrumpetWindowShown(SessionHost& host);

// Trumpet: asks the dialer to hang up with its own keys, then ends the
// program. RAS: ends the link and keeps running; the timer mode sees the
// link go and records the end.
void HangUp(SessionHost& host, HangUpRoute route);
// The session message window's hang-up button: the dialer the settings'
// type names, in the catalogue's words.
HangUpRoute HangUpForMessageButton(const SettingsRecord& settings,
                                   const MessageCatalogue& messages);
// The timer window's hang-up entries: the dialer's window is asked only
// while no session message is on the screen.
void HangUpFromList(SessionHost& host);

// Starts a session-end run of the program, which closes this instance and
// records the end; the timer mode ends the session itself and hands over.
void RequestSessionEnd(SessionHost& host);

}  // namespace wendmark
