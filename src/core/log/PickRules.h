// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include <functional>

namespace wendmark {

// How the file picker completes what the user typed or chose. Paths use
// "/"; a folder joined with a name never doubles it ("/" and "x" give "/x").

QString JoinFolder(const QString& folder, const QString& name);

// The extension of a pattern: "*.cfg" and "bye.cmd" give ".cfg" and ".cmd".
QString PatternExtension(const QString& pattern);

// The path box after a change of folder or drive: the folder and the
// selected file's name; for the dialer's "bye.cmd" the folder's "*.cmd".
QString PathForFolder(const QString& folder, const QString& selectedFile, const QString& pattern);

// What the path box shows when the picker opens on a folder: the first
// file of the list, or the folder and the pattern's bare extension
// ("/home/u/.cfg").
QString OpeningPath(const QString& folder, const QString& firstFile, const QString& pattern);

struct PickInput {
    QString text;  // the path box
    QString
        pattern;  // "*.cfg", "*.wav", "*.log", "*.cmd", "bye.cmd", or "*.csv" and "*.png" to save
    QString fileListFolder;  // the folder the file list shows
    QString programFolder;
    // Whether a path names an existing folder.
    std::function<bool(const QString&)> isFolder;
};

struct PickOutcome {
    enum class Kind {
        Ignore,    // nothing happens; the picker stays as it is
        StayOpen,  // the path box gets `path` and the picker stays open
        Enter,     // the picker shows the folder `path`, its files filtered by
                   // `filter` (empty: the opener's pattern), and stays open
        Run,       // the purpose's action runs with `path`, then the picker closes
    };
    Kind kind = Kind::Ignore;
    QString path;
    QString filter;
};

// The completion of a confirmed path. A name without a folder is taken in
// the program folder and gets the pattern's extension; nothing before the
// extension gives the pattern's default name in the folder typed; a file to
// save (".csv", ".png") needs a name: without one the picker stays. A
// folder (an existing one, or any text ending in "/") is entered, and a
// name with "*" or "?" filters the list of its folder (of the folder shown
// when none is typed): neither ever names a file to write. The "." of an
// extension is looked for in the file name only, so folders with dots in
// their names keep them.
PickOutcome ConfirmPick(const PickInput& input);

}  // namespace wendmark
