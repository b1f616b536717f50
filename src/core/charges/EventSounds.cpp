// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/charges/EventSounds.h"

#include <QCoreApplication>
#include <QDir>

#include "core/platform/FileLookup.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/Sound.h"
#include "core/platform/WindowWait.h"

namespace wendmark {
namespace {

constexpr int kPlayAttempts = 4;
constexpr int kPauseBetweenAttemptsMs = 250;

}  // namespace

QString FindSoundFile(const QString& setting, const QString& programFolder) {
    if (setting.trimmed().isEmpty()) {
        return {};
    }
    if (setting.contains(QLatin1Char('/'))) {
        return FindFileIgnoringCase(setting);
    }
    const QString inCurrentFolder =
        FindFileIgnoringCase(QDir::currentPath() + QLatin1Char('/') + setting);
    if (!inCurrentFolder.isEmpty()) {
        return inCurrentFolder;
    }
    return FindFileIgnoringCase(FindResource(programFolder, setting));
}

void PlaySound(SoundService& sounds, const QString& setting, const QString& programFolder) {
    // Looking the file up lists a folder and playing it reads it: neither
    // is worth doing where no sound can be heard.
    const bool mayPlay = sounds.MayPlay();
    const QString file = mayPlay ? FindSoundFile(setting, programFolder) : QString();
    QCoreApplication::processEvents();
    if (!mayPlay) {
        return;
    }
    if (file.isEmpty()) {
        sounds.PlayDefault();
        return;
    }
    for (int attempt = 1; attempt <= kPlayAttempts; ++attempt) {
        if (sounds.PlayFile(file) != SoundResult::Failed) {
            return;
        }
        // The windows go on while the device gets a moment to recover.
        if (attempt < kPlayAttempts) {
            PauseWithEvents(kPauseBetweenAttemptsMs);
        }
    }
}

}  // namespace wendmark
