// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/common/DataVolume.h"
#include "core/platform/LinkCounters.h"
#include "core/platform/Ras.h"

namespace wendmark {

class SessionRun;

// The bytes between two readings of one link's counters. A link made again
// under its name (another index) counted from 0 since; so did a counter that
// is lower than before (reset, or a counter of 32 bits that wrapped): the
// bytes before it went back are lost, never made up.
DataVolume VolumeBetween(const LinkReading& before, const LinkReading& after);

// The bytes a link moved while it was watched: each reading adds what moved
// since the one before, so a reset loses at most what moved since the last
// look.
class VolumeMeter {
  public:
    // A reading that could not be taken adds nothing.
    void Look(const std::optional<LinkReading>& reading);
    // Nothing until two readings have been taken.
    std::optional<DataVolume> Volume() const;

  private:
    std::optional<LinkReading> last_;
    DataVolume total_;
    bool measured_ = false;
};

// What a session start on a link leaves for the end in another process:
// the interface and its counters.
struct LinkStart {
    QString interfaceName;
    LinkReading reading;
};
QByteArray LinkStartText(const LinkStart& start);
std::optional<LinkStart> ParseLinkStart(const QByteArray& text);

// What a session run from a script knows of its link: the link and the
// bytes a link hook named on the command line, and the system's links and
// their counters. Each lives as long as the run.
struct ScriptLink {
    const QString& commandLineLink;
    const std::optional<DataVolume>& commandLineBytes;
    DialUpLinks& links;
    const LinkCounters& counters;
};

// The link of a session run from a script: the one the command line names,
// else the one connected link; empty when there is none or more than one.
QString ScriptSessionLink(const ScriptLink& link);

// A session start from a script keeps its link's counters in the runtime
// folder (and forgets any earlier ones when they cannot be read).
void NoteLinkAtStart(const ScriptLink& link);
// What the start noted, for a live display of the same session; nothing
// when it noted no link.
std::optional<LinkStart> NotedLinkStart();
// What the noted link has moved since, while the session runs.
std::optional<DataVolume> LinkVolumeSince(const LinkCounters& counters, const LinkStart& start);
// Its end: the bytes the command line gives, else what the link's counters
// moved since the start; nothing when neither is known.
std::optional<DataVolume> LinkVolumeAtEnd(const ScriptLink& link);

// The bytes the running session has moved so far, for the live displays,
// read afresh on each ask: the timer mode's watch looks at its link again; a
// session started from a script reads the counters of the link its start
// noted (the note is read on the first ask only). Nothing where no counters
// can be read.
class RunningVolume {
  public:
    explicit RunningVolume(SessionRun& run) : run_(&run) {}
    std::optional<DataVolume> Now();

  private:
    SessionRun* run_;  // a pointer, so that a new session's can replace it
    bool startRead_ = false;
    std::optional<LinkStart> start_;
};

}  // namespace wendmark
