// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/session/LinkVolume.h"

#include <QList>

#include <climits>

#include "core/common/Program.h"
#include "core/platform/RuntimeFolder.h"
#include "core/session/SessionRoute.h"
#include "core/session/SessionRun.h"

namespace wendmark {
namespace {

// Measures the bytes a link has moved by comparing readings of its counters, within one process or
// across two. In one process, VolumeMeter adds up the steps between successive readings. Across
// two, NoteLinkAtStart writes the link's name and counters to a runtime note, which
// LinkVolumeAtEnd reads, removes and compares with a fresh reading. Both ways go through
// VolumeBetween, which copes with counters that went back. A volume that cannot be measured comes
// out as nullopt, not as zero bytes.
constexpr qsizetype kLinkStartFields = 4;

// A counter that went back counts from 0 again, so its new value is the step: 900 to 1000 gives
// 100, 900 to 50 gives 50. Plain unsigned subtraction would wrap to a huge number there.
quint64 CounterStep(quint64 before, quint64 after) {
    return after >= before ? after - before : after;
}

QString LinkStartNote() {
    return QStringLiteral("link-start");
}

std::optional<LinkStart> ReadLinkStart() {
    return ParseLinkStart(ReadRuntimeNote(LinkStartNote()));
}

std::optional<LinkReading> ReadLink(const LinkCounters& counters, const QString& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return counters.Read(name);
}

}  // namespace

DataVolume VolumeBetween(const LinkReading& before, const LinkReading& after) {
    // A new index overrules the comparison even when the counters are higher: 500 before and 800
    // after gives 800, not 300.
    if (before.index != after.index) {
        return {after.received, after.sent};
    }
    return {CounterStep(before.received, after.received), CounterStep(before.sent, after.sent)};
}

void VolumeMeter::Look(const std::optional<LinkReading>& reading) {
    if (!reading) {
        return;
    }
    if (last_) {
        const DataVolume step = VolumeBetween(*last_, *reading);
        total_.received += step.received;
        total_.sent += step.sent;
        measured_ = true;
    }
    // The first reading only sets the base. A failed look returns earlier and keeps the last good
    // reading, so the next step spans the gap.
    last_ = reading;
}

std::optional<DataVolume> VolumeMeter::Volume() const {
    return measured_ ? std::optional<DataVolume>(total_) : std::nullopt;
}

QByteArray LinkStartText(const LinkStart& start) {
    return start.interfaceName.toUtf8() + ' ' + QByteArray::number(start.reading.index) + ' ' +
           QByteArray::number(start.reading.received) + ' ' +
           QByteArray::number(start.reading.sent) + '\n';
}

std::optional<LinkStart> ParseLinkStart(const QByteArray& text) {
    // Without its line feed the record may be cut inside a counter.
    if (!text.endsWith('\n')) {
        return std::nullopt;
    }
    // A name with a space in it would give more than four fields and be refused below.
    const QList<QByteArray> fields = text.chopped(1).split(' ');
    if (fields.size() != kLinkStartFields) {
        return std::nullopt;
    }
    const QString name = QString::fromUtf8(fields[0]);
    const std::optional<quint64> index = CounterValue(fields[1]);
    const std::optional<quint64> received = CounterValue(fields[2]);
    const std::optional<quint64> sent = CounterValue(fields[3]);
    // The index is parsed as 64 bits but kept as an int, so a larger one is refused before the
    // cast could change it.
    if (!IsInterfaceName(name) || !index || !received || !sent || *index > INT_MAX) {
        return std::nullopt;
    }
    return LinkStart{name, {*received, *sent, static_cast<int>(*index)}};
}

QString ScriptSessionLink(const ScriptLink& link) {
    if (!link.commandLineLink.isEmpty()) {
        return link.commandLineLink;
    }
    const QStringList connected = link.links.ConnectedLinkNames();
    return connected.size() == 1 ? connected.first() : QString();
}

void NoteLinkAtStart(const ScriptLink& link) {
    const QString name = ScriptSessionLink(link);
    const std::optional<LinkReading> reading = ReadLink(link.counters, name);
    if (!reading) {
        // An earlier session's note left here would be taken at the end for this session's start.
        RemoveRuntimeNote(LinkStartNote());
        return;
    }
    // Without the note the end writes no data line (the session's charge
    // does not depend on it), which is all a failure or a power cut here
    // can cost.
    (void)WriteRuntimeNote(LinkStartNote(), LinkStartText({name, *reading}));
}

std::optional<LinkStart> NotedLinkStart() {
    return ReadLinkStart();
}

std::optional<DataVolume> LinkVolumeSince(const LinkCounters& counters, const LinkStart& start) {
    const std::optional<LinkReading> now = ReadLink(counters, start.interfaceName);
    if (!now) {
        return std::nullopt;
    }
    return VolumeBetween(start.reading, *now);
}

std::optional<DataVolume> LinkVolumeAtEnd(const ScriptLink& link) {
    const std::optional<LinkStart> start = ReadLinkStart();
    // Removed before any return, so a note serves one end only, even when the command line gives
    // the bytes.
    RemoveRuntimeNote(LinkStartNote());
    if (link.commandLineBytes) {
        return link.commandLineBytes;
    }
    if (!start) {
        return std::nullopt;
    }
    // A link that has gone down by the end is no longer connected, but its
    // counters may still be there under the name the start noted.
    QString name = ScriptSessionLink(link);
    if (name.isEmpty()) {
        name = start->interfaceName;
    }
    const std::optional<LinkReading> now = ReadLink(link.counters, name);
    // When another link is connected than the one noted, the two readings count different
    // interfaces and their difference means nothing.
    if (!now || name != start->interfaceName) {
        return std::nullopt;
    }
    return VolumeBetween(start->reading, *now);
}

std::optional<DataVolume> RunningVolume::Now() {
    if (run_->program.mode == RunMode::Timer) {
        return LiveVolume(*run_);
    }
    if (!startRead_) {
        // Set before the read, so that a missing note is not looked for again on each ask.
        startRead_ = true;
        start_ = NotedLinkStart();
    }
    return start_ ? LinkVolumeSince(run_->program.linkCounters, *start_) : std::nullopt;
}

}  // namespace wendmark
