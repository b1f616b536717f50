// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>

#include "core/charges/EventSounds.h"
#include "core/platform/Sound.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// A sound service that refuses a number of times before it plays.
class ScriptedSounds final : public SoundService {
  public:
    // The path is recorded before the answer is chosen, so refused attempts count in files too.
    // With refusals at 1 the first call fails and the second plays.
    SoundResult PlayFile(const QString& path) override {
        files.append(path);
        return refusals-- > 0 ? failure : SoundResult::Played;
    }
    void PlayDefault() override { ++defaults; }
    bool MayPlay() override { return audible; }

    bool audible = true;
    int refusals = 0;
    // Decides how PlaySound goes on: Failed is worth another try, Unavailable is not.
    SoundResult failure = SoundResult::Failed;
    QStringList files;
    int defaults = 0;
};

class EventSoundsTest : public ::testing::Test {
  protected:
    // The content need not be a real sound, since the scripted service only records paths.
    EventSoundsTest() { program.Write(QStringLiteral("connectf.wav"), "RIFF"); }

    TempFolder program;
    ScriptedSounds sounds;
};

TEST_F(EventSoundsTest, BareNameIsFoundAmongTheProgramsFilesWithoutRegardToCase) {
    PlaySound(sounds, QStringLiteral("CONNECTF.WAV"), program.path());
    // The path must carry the name as it is on disk, not as the setting spells it.
    EXPECT_EQ(sounds.files, QStringList{program.file(QStringLiteral("connectf.wav"))});
    EXPECT_EQ(sounds.defaults, 0);
}

// An empty setting, a bare name and a full path that don't exist each bring one default sound,
// without PlayFile being asked.
TEST_F(EventSoundsTest, MissingFileOrEmptySettingGivesTheDefaultSound) {
    for (const QString& setting : {QString(), QStringLiteral("gone.wav"),
                                   program.file(QStringLiteral("nowhere/gone.wav"))}) {
        PlaySound(sounds, setting, program.path());
    }
    EXPECT_TRUE(sounds.files.isEmpty());
    EXPECT_EQ(sounds.defaults, 3);
}

TEST_F(EventSoundsTest, RefusingDeviceIsAskedAgainAndThenGivenUpWithinAboutASecond) {
    // More refusals than PlaySound makes attempts, so the device never gives in; the expected four
    // are the first try and three repeats.
    sounds.refusals = 100;
    QElapsedTimer elapsed;
    elapsed.start();
    PlaySound(sounds, QStringLiteral("connectf.wav"), program.path());
    EXPECT_EQ(sounds.files.size(), 4);
    EXPECT_LT(elapsed.elapsed(), 2000);

    ScriptedSounds recovering;
    recovering.refusals = 1;
    PlaySound(recovering, QStringLiteral("connectf.wav"), program.path());
    EXPECT_EQ(recovering.files.size(), 2);
}

TEST_F(EventSoundsTest, NoAudioOutputGivesUpAtOnce) {
    sounds.refusals = 100;
    sounds.failure = SoundResult::Unavailable;
    PlaySound(sounds, QStringLiteral("connectf.wav"), program.path());
    EXPECT_EQ(sounds.files.size(), 1);
    // The default sound would need the same output, so it is not tried either.
    EXPECT_EQ(sounds.defaults, 0);
}

TEST_F(EventSoundsTest, NothingIsLookedUpOrPlayedWhereNoSoundCanBeHeard) {
    sounds.audible = false;
    // The missing file matters here, as it would otherwise bring the default sound.
    for (const QString& setting : {QStringLiteral("connectf.wav"), QStringLiteral("gone.wav")}) {
        PlaySound(sounds, setting, program.path());
    }
    EXPECT_TRUE(sounds.files.isEmpty());
    EXPECT_EQ(sounds.defaults, 0);
}

}  // namespace
}  // namespace wendmark
