// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/common/WindowSettingsFile.h"

#include <QStringList>

#include <algorithm>
#include <limits>

#include "core/common/Messages.h"
#include "core/common/NumberText.h"
#include "core/platform/FileLookup.h"
#include "core/platform/Profile.h"
#include "core/platform/TextFile.h"

namespace wendmark {
namespace {

const QString kConfig = QStringLiteral("Config");
const QString kMain = QStringLiteral("Main");
const QString kViewer = QStringLiteral("Log Viewer");
const QString kWatch = QStringLiteral("Watch");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kFile = QStringLiteral("File");

qint16 ToInt16(const QString& text) {
    const double value = NumberValue(text);
    const double lo = std::numeric_limits<qint16>::min();
    const double hi = std::numeric_limits<qint16>::max();
    return static_cast<qint16>(std::clamp(std::trunc(value), lo, hi));
}

// The log viewer's size stays 0, never stored: the viewer then opens at a
// size that fits its text (80 columns, 25 lines), not at a fixed one that
// cuts every line.
WindowSettings FileMissingDefaults() {
    return WindowSettings{};
}

// The numbered fields of one line of the old layout, split at ",".
QStringList Fields(const QStringList& lines, qsizetype index) {
    return index >= 0 && index < lines.size() ? lines.at(index).split(QLatin1Char(','))
                                              : QStringList();
}

void TakeField(const QStringList& fields, qsizetype index, qint16& value) {
    if (index < fields.size()) {
        value = ToInt16(fields.at(index));
    }
}

qsizetype FindLine(const QStringList& lines, const QString& line, qsizetype from) {
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i) {
        if (lines.at(i) == line) {
            return i;
        }
    }
    return -1;
}

QString SectionLine(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

void PutWindowSettings(const WindowSettings& w, const QString& settingsFilePath,
                       QStringList* lines) {
    auto put = [&](const QString& section, const QString& key, qint16 value) {
        SetProfileValue(lines, section, key, SignedNumberText(value));
    };
    SetProfileValue(lines, kConfig, kFile, settingsFilePath);
    auto putPosition = [&](const QString& section, qint16 left, qint16 top) {
        if (w.positionsKnown) {
            put(section, kLeft, left);
            put(section, kTop, top);
        }
    };
    putPosition(kMain, w.mainLeft, w.mainTop);
    putPosition(kViewer, w.viewerLeft, w.viewerTop);
    put(kViewer, QStringLiteral("Width"), w.viewerWidth);
    put(kViewer, QStringLiteral("Height"), w.viewerHeight);
    putPosition(kWatch, w.watchLeft, w.watchTop);
    put(kWatch, QStringLiteral("State"), w.watchState);
}

// The current layout is known by its [Config] File key, under the names the
// catalogue gives them or under the names this program writes. Only a file
// that has the old layout's section line, or holds nothing at all, is taken
// for the old layout, so no current file is ever replaced by defaults.
bool IsLegacyLayout(const QStringList& lines, const MessageCatalogue& m) {
    const QString nul = QStringLiteral("NUL");
    if (ReadProfileValue(lines, m[kMsgConfigSection], m[kMsgFileKey], nul) != nul ||
        ReadProfileValue(lines, kConfig, kFile, nul) != nul) {
        return false;
    }
    const bool blank = std::all_of(lines.begin(), lines.end(),
                                   [](const QString& line) { return line.trimmed().isEmpty(); });
    return blank || FindLine(lines, SectionLine(m[kMsgConfigSection]), 0) >= 0;
}

WindowSettingsLines ReadLegacyLines(const QStringList& lines, const MessageCatalogue& m) {
    WindowSettingsLines read{WindowSettingsLayout::Legacy, FileMissingDefaults(), std::nullopt};
    WindowSettings& w = read.windows;

    const qsizetype config = FindLine(lines, SectionLine(m[kMsgConfigSection]), 0);
    const QString settingsPath = config >= 0 ? lines.value(config + 1) : QString();
    if (!settingsPath.isEmpty()) {
        read.settingsFilePath = settingsPath;
    }
    if (config >= 0) {
        const QStringList main = Fields(lines, config + 4);
        TakeField(main, 0, w.mainLeft);
        TakeField(main, 1, w.mainTop);
    }
    const qsizetype viewer =
        FindLine(lines, SectionLine(m[kMsgLogViewerSection]), config >= 0 ? config + 5 : 0);
    if (viewer >= 0) {
        const QStringList fields = Fields(lines, viewer + 1);
        TakeField(fields, 0, w.viewerLeft);
        TakeField(fields, 1, w.viewerTop);
        TakeField(fields, 2, w.viewerWidth);
        TakeField(fields, 3, w.viewerHeight);
    }
    const qsizetype watch =
        FindLine(lines, SectionLine(m[kMsgWatchSection]), viewer >= 0 ? viewer + 2 : 0);
    if (watch >= 0) {
        const QString line = lines.value(watch + 1);
        const QStringList fields = line.split(QLatin1Char(','));
        TakeField(fields, 0, w.watchLeft);
        TakeField(fields, 1, w.watchTop);
        if (fields.size() > 2) {
            w.watchState = ToInt16(line.right(1));
        }
    }
    return read;
}

WindowSettingsLines ReadCurrentLines(const QStringList& lines) {
    auto number = [&](const QString& section, const QString& key) {
        return ToInt16(ReadProfileValue(lines, section, key, QStringLiteral(" 0")));
    };
    WindowSettingsLines read;
    read.settingsFilePath = ReadProfileValue(lines, kConfig, kFile, QStringLiteral("wendmark.cfg"));
    WindowSettings& w = read.windows;
    w.mainLeft = number(kMain, kLeft);
    w.mainTop = number(kMain, kTop);
    w.viewerLeft = number(kViewer, kLeft);
    w.viewerTop = number(kViewer, kTop);
    w.viewerWidth = number(kViewer, QStringLiteral("Width"));
    w.viewerHeight = number(kViewer, QStringLiteral("Height"));
    w.watchLeft = number(kWatch, kLeft);
    w.watchTop = number(kWatch, kTop);
    w.watchState = number(kWatch, QStringLiteral("State"));
    return read;
}

// A read without a settings file to use leaves the run to open the
// configuration. Whether positions can be known is the run's, not the file's.
void TakeRead(const WindowSettingsRecords& run, const WindowSettingsLines& read) {
    const bool positionsKnown = run.windows.positionsKnown;
    run.windows = read.windows;
    run.windows.positionsKnown = positionsKnown;
    if (read.settingsFilePath) {
        run.settingsFilePath = *read.settingsFilePath;
    }
    if (!read.settingsFilePath || read.settingsFilePath->isEmpty()) {
        run.configurationProblem = true;
    }
}

// The new layout replaces the old file in one step, so an interruption
// never leaves the program without its window settings. Every position the
// old file held goes over.
void ReplaceWithCurrentLayout(const WindowSettingsLines& read, const QString& settingsFilePath,
                              const QString& path) {
    QStringList converted;
    PutWindowSettings(read.windows, settingsFilePath, &converted);
    // The old layout has been read; if it cannot be replaced it stays and is
    // converted again next time.
    static_cast<void>(ReplaceTextLines(path, converted));
}

void TakeFirstRunDefaults(const WindowSettingsRecords& run) {
    run.windows = FileMissingDefaults();
    run.configurationProblem = true;
}

}  // namespace

WindowSettingsLines ReadWindowSettingsLines(const QStringList& lines, const MessageCatalogue& m) {
    return IsLegacyLayout(lines, m) ? ReadLegacyLines(lines, m) : ReadCurrentLines(lines);
}

QString WindowSettingsPath(const QString& programFolder) {
    return programFolder + QLatin1Char('/') + QLatin1String(kWindowSettingsFileName);
}

void LoadWindowSettings(const WindowSettingsRecords& run) {
    const QString path = FindFileIgnoringCase(WindowSettingsPath(run.programFolder));
    QStringList lines;
    // A file that cannot be read is a first run for this one start, but it
    // is never written over: its text may be all the user has.
    if (path.isEmpty() || !ReadTextLines(path, &lines)) {
        TakeFirstRunDefaults(run);
        return;
    }
    const WindowSettingsLines read = ReadWindowSettingsLines(lines, run.messages);
    TakeRead(run, read);
    if (read.layout == WindowSettingsLayout::Legacy) {
        ReplaceWithCurrentLayout(read, run.settingsFilePath, path);
    }
}

bool SaveWindowSettings(const WindowSettingsRecords& run, FileError* error) {
    const QString path = ResolvePathIgnoringCase(WindowSettingsPath(run.programFolder));
    QStringList lines;
    const bool exists = FileExistsIgnoringCase(path);
    if (exists && !ReadTextLines(path, &lines, error)) {
        return false;
    }
    QStringList updated = lines;
    PutWindowSettings(run.windows, run.settingsFilePath, &updated);
    // A run that moved nothing leaves the file as it is.
    if (exists && updated == lines) {
        return true;
    }
    return ReplaceTextLines(path, updated, error);
}

void PutWindowSettingsLines(const WindowSettings& windows, const QString& settingsFilePath,
                            QStringList* lines) {
    PutWindowSettings(windows, settingsFilePath, lines);
}

void MigrateLegacyWindowSettings(const WindowSettingsRecords& run) {
    const QString path = ResolvePathIgnoringCase(WindowSettingsPath(run.programFolder));
    QStringList lines;
    if (!ReadTextLines(path, &lines)) {
        TakeFirstRunDefaults(run);
        return;
    }
    const WindowSettingsLines read = ReadLegacyLines(lines, run.messages);
    TakeRead(run, read);
    ReplaceWithCurrentLayout(read, run.settingsFilePath, path);
}

}  // namespace wendmark
