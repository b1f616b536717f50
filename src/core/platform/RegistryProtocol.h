// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wendmark {

// The window registry's line protocol. Every process of the program listens
// on "<runtime folder>/<program>-<pid>.sock" and answers one request per
// connection. A line is a list of fields separated by tabs and ended by a
// newline; each field is UTF-8, percent-encoded, so titles may hold tabs,
// spaces and newlines.
//
//   list                   -> windows <program> <pid> <title>...
//                             (the visible top-level windows, message boxes
//                             included; no titles when none is shown)
//   keys <title> <key>...  -> ok          every key has been handled
//                             nowindow    no visible window has that title
//                             badkey <key> nothing was delivered
//   click <title> <name>   -> ok          the control named so (its
//                                         objectName) has been clicked
//                             nowindow    no visible window has that title
//                             nocontrol   the window has no visible control
//                                         of that name
//   text <title> <name>    -> text <text> what the control shows
//                             nowindow, nocontrol as above
//   state <title> <name>   -> text <state> "enabled" or "disabled", then
//                                         " checked" and " hidden" as they
//                                         apply; nowindow, nocontrol
// A name may be a path of names, "Spin3(5)/Up", for a control inside
// another.
//   anything else          -> error
//
// A connection closed while keys are being delivered means the process
// ended while handling them: the keys count as delivered. Peers of another
// user are closed without an answer, and so is a line of kMaxLineLength
// bytes or more, which a client therefore never sends.
namespace registry {

inline constexpr char kList[] = "list";
inline constexpr char kKeys[] = "keys";
inline constexpr char kWindows[] = "windows";
inline constexpr char kOk[] = "ok";
inline constexpr char kNoWindow[] = "nowindow";
inline constexpr char kBadKey[] = "badkey";
inline constexpr char kError[] = "error";
inline constexpr char kClick[] = "click";
inline constexpr char kText[] = "text";
inline constexpr char kState[] = "state";
inline constexpr char kNoControl[] = "nocontrol";

// The name under which the program itself registers; the stand-in dialer
// registers under its own.
inline constexpr char kWendmarkProgram[] = "wendmark";

// A request or answer longer than this is not ours.
inline constexpr qsizetype kMaxLineLength = 64 * 1024;

}  // namespace registry

QByteArray EncodeRegistryLine(const QStringList& fields);
// The fields of one line, with or without its newline.
QStringList DecodeRegistryLine(const QByteArray& line);

QString RegistrySocketName(const QString& program, qint64 pid);
// The pid of a socket file name made by RegistrySocketName.
std::optional<qint64> RegistrySocketPid(const QString& fileName);

// What one process of the program shows.
struct RegistryProcess {
    qint64 pid = 0;
    QString program;
    QStringList titles;
};

QStringList EncodeWindowList(const RegistryProcess& process);
std::optional<RegistryProcess> DecodeWindowList(const QStringList& fields);

// The effective uid of the process at the other end of a connected local
// socket; nothing when the system cannot tell.
std::optional<uid_t> PeerUid(qintptr socketDescriptor);
bool PeerIsSameUser(qintptr socketDescriptor);

}  // namespace wendmark
