// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

class SoundService;
// The wave file a sound setting names: a path as it stands, or a bare name
// looked up in the current folder and then among the program's resources.
// Empty when no such file exists (or the setting is empty).
QString FindSoundFile(const QString& setting, const QString& programFolder);

// Plays the sound of a setting to its end. A file that cannot be found
// gives the default sound; a device that refuses is asked again a few times
// within about a second, window events running in between, and then the
// sound is dropped without a word.
void PlaySound(SoundService& sounds, const QString& setting, const QString& programFolder);
}  // namespace wendmark
