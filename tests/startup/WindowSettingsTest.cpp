// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/common/WindowSettingsFile.h"
#include "core/platform/Profile.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"
#include "support/UnreadableFile.h"

namespace wendmark {
namespace {

class WindowSettingsFileTest : public ::testing::Test {
  protected:
    WindowSettingsFileTest() {
        program.programFolder = folder.path();
        program.messages.Set(7, QStringLiteral("Config"));
        program.messages.Set(8, QStringLiteral("File"));
        program.messages.Set(9, QStringLiteral("Log Viewer"));
        program.messages.Set(181, QStringLiteral("Watch"));
    }
    QString Ini() const { return folder.file(QStringLiteral("wendmark.ini")); }
    QString Value(const char* section, const char* key) const {
        return ReadProfileText(Ini(), QLatin1String(section), QLatin1String(key),
                               QStringLiteral("?"));
    }

    TempFolder folder;
    testing::TestServices services;
    Program program{services.services()};
};

TEST_F(WindowSettingsFileTest, FirstRunGivesDefaultsAndTheConfigurationProblem) {
    program.settings.SettingsFilePath = QStringLiteral("unchanged.cfg");
    LoadWindowSettings(program.windowFile());
    EXPECT_TRUE(program.configurationProblem);
    EXPECT_EQ(program.windows.mainLeft, 0);
    // No viewer size yet: the viewer picks one that fits its text.
    EXPECT_EQ(program.windows.viewerWidth, 0);
    EXPECT_EQ(program.windows.viewerHeight, 0);
    EXPECT_EQ(program.settings.SettingsFilePath, QStringLiteral("unchanged.cfg"));

    ASSERT_TRUE(SaveWindowSettings(program.windowFile()));
    for (const char* key : {"Left", "Top", "Width", "Height"}) {
        EXPECT_NE(Value("Log Viewer", key), QStringLiteral("?")) << key;
    }
    const QByteArray text = folder.Read(QStringLiteral("wendmark.ini"));
    EXPECT_TRUE(text.contains("[Log Viewer]\r\nLeft= 0\r\nTop= 0\r\nWidth= 0\r\nHeight= 0\r\n"));
    EXPECT_TRUE(text.contains("[Watch]\r\nLeft= 0\r\nTop= 0\r\nState= 0\r\n"));
    EXPECT_EQ(Value("Config", "File"), QStringLiteral("unchanged.cfg"));
}

TEST_F(WindowSettingsFileTest, OnlyTheSettingsFileGivesZeroPositions) {
    folder.Write(QStringLiteral("WENDMARK.INI"), "[config]\r\nfile=/x/office.cfg\r\n");
    LoadWindowSettings(program.windowFile());
    EXPECT_FALSE(program.configurationProblem);
    EXPECT_EQ(program.settings.SettingsFilePath, QStringLiteral("/x/office.cfg"));
    EXPECT_EQ(program.windows.viewerWidth, 0);
    EXPECT_EQ(program.windows.watchState, 0);
}

TEST_F(WindowSettingsFileTest, PositionsRoundTripWithTheirSigns) {
    program.settings.SettingsFilePath = folder.file(QStringLiteral("office.cfg"));
    program.windows.mainLeft = -120;
    program.windows.mainTop = 30;
    program.windows.watchLeft = 7000;
    program.windows.watchState = 1;
    ASSERT_TRUE(SaveWindowSettings(program.windowFile()));
    EXPECT_EQ(Value("Main", "Left"), QStringLiteral("-120"));
    EXPECT_TRUE(folder.Read(QStringLiteral("wendmark.ini")).contains("Left=-120\r\nTop= 30\r\n"));

    Program reread(services.services());
    reread.messages = program.messages;
    reread.programFolder = folder.path();
    LoadWindowSettings(reread.windowFile());
    EXPECT_EQ(reread.windows.mainLeft, -120);
    EXPECT_EQ(reread.windows.mainTop, 30);
    EXPECT_EQ(reread.windows.watchLeft, 7000);
    EXPECT_EQ(reread.windows.watchState, 1);
    EXPECT_EQ(reread.settings.SettingsFilePath, program.settings.SettingsFilePath);
}

TEST_F(WindowSettingsFileTest, NumbersThatDoNotFitAreClampedAndWordsReadAsZero) {
    folder.Write(QStringLiteral("wendmark.ini"),
                 "[Config]\r\nFile=a.cfg\r\n[Main]\r\nLeft=99999\r\nTop=left\r\n");
    LoadWindowSettings(program.windowFile());
    EXPECT_EQ(program.windows.mainLeft, 32767);
    EXPECT_EQ(program.windows.mainTop, 0);
}

struct LegacyCase {
    const char* name;
    const char* file;
    WindowSettings expected;
    const char* settingsPath;
    bool problem;
};

class LegacyLayout : public WindowSettingsFileTest,
                     public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyLayout, IsReadAndRewrittenInTheCurrentLayout) {
    const LegacyCase& c = GetParam();
    folder.Write(QStringLiteral("wendmark.ini"), c.file);
    LoadWindowSettings(program.windowFile());
    const WindowSettings& w = program.windows;
    const WindowSettings& e = c.expected;
    EXPECT_EQ(w.mainLeft, e.mainLeft);
    EXPECT_EQ(w.mainTop, e.mainTop);
    EXPECT_EQ(w.viewerLeft, e.viewerLeft);
    EXPECT_EQ(w.viewerTop, e.viewerTop);
    EXPECT_EQ(w.viewerWidth, e.viewerWidth);
    EXPECT_EQ(w.viewerHeight, e.viewerHeight);
    EXPECT_EQ(w.watchLeft, e.watchLeft);
    EXPECT_EQ(w.watchTop, e.watchTop);
    EXPECT_EQ(w.watchState, e.watchState);
    EXPECT_EQ(program.settings.SettingsFilePath, QLatin1String(c.settingsPath));
    EXPECT_EQ(program.configurationProblem, c.problem);
    // The file now has the current layout, so the next start reads it directly.
    EXPECT_EQ(Value("Watch", "Top").toInt(), e.watchTop);
    EXPECT_EQ(Value("Config", "File"), QLatin1String(c.settingsPath));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LegacyLayout,
    ::testing::Values(LegacyCase{"TwoWatchValues",
                                 "[Config]\r\nC:\\WM\\OFFICE.CFG\r\nx\r\ny\r\n10,20\r\n"
                                 "[Log Viewer]\r\n1,2,3,4\r\n[Watch]\r\n100,200\r\n",
                                 {10, 20, 1, 2, 3, 4, 100, 200, 0},
                                 "C:\\WM\\OFFICE.CFG",
                                 false},
                      LegacyCase{"ThirdWatchValueIsTheState",
                                 "[Config]\r\na.cfg\r\nx\r\ny\r\n10,20\r\nnoise\r\n"
                                 "[Log Viewer]\r\n1,2,3,4\r\n[Watch]\r\n100,200,1\r\n",
                                 {10, 20, 1, 2, 3, 4, 100, 200, 1},
                                 "a.cfg",
                                 false},
                      LegacyCase{"MissingSectionsKeepTheDefaults",
                                 "[Config]\r\n\r\nx\r\n",
                                 {0, 0, 0, 0, 0, 0, 0, 0, 0},
                                 "",
                                 true},
                      LegacyCase{"EmptyFile", "", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the desktop cannot say where windows are (Wayland), an old file is
// still converted with every position it held, and the run still knows it
// cannot place windows.
TEST_F(WindowSettingsFileTest, AnOldFileKeepsItsPositionsWhereWindowsCannotBePlaced) {
    folder.Write(QStringLiteral("wendmark.ini"),
                 "[Config]\r\na.cfg\r\nx\r\ny\r\n10,20\r\n"
                 "[Log Viewer]\r\n1,2,3,4\r\n[Watch]\r\n100,200\r\n");
    program.windows.positionsKnown = false;
    LoadWindowSettings(program.windowFile());
    EXPECT_FALSE(program.windows.positionsKnown);
    EXPECT_EQ(Value("Main", "Left").toInt(), 10);
    EXPECT_EQ(Value("Log Viewer", "Top").toInt(), 2);
    EXPECT_EQ(Value("Watch", "Top").toInt(), 200);
}

struct KeptCase {
    const char* name;
    const char* file;           // the text of wendmark.ini
    const char* configSection;  // messages 7 and 8 of the catalogue in use
    const char* fileKey;
    qint16 mainLeft;  // what the start reads from it
    const char* settingsPath;
};

class NeverReplacedByDefaults : public WindowSettingsFileTest,
                                public ::testing::WithParamInterface<KeptCase> {};

TEST_P(NeverReplacedByDefaults, AFileInTheCurrentLayout) {
    const KeptCase& c = GetParam();
    program.messages.Set(7, QString::fromUtf8(c.configSection));
    program.messages.Set(8, QString::fromUtf8(c.fileKey));
    folder.Write(QStringLiteral("wendmark.ini"), c.file);
    LoadWindowSettings(program.windowFile());
    EXPECT_EQ(folder.Read(QStringLiteral("wendmark.ini")), QByteArray(c.file));
    EXPECT_FALSE(program.configurationProblem);
    EXPECT_EQ(program.windows.mainLeft, c.mainLeft);
    EXPECT_EQ(program.settings.SettingsFilePath, QString::fromUtf8(c.settingsPath));
}

INSTANTIATE_TEST_SUITE_P(Files, NeverReplacedByDefaults,
                         ::testing::Values(
                             // A catalogue in another language names the section otherwise.
                             KeptCase{"UnderATranslatedCatalogue",
                                      "[Config]\r\nFile=/x/a.cfg\r\n[Main]\r\nLeft= 120\r\n",
                                      "Konfiguration", "Datei", 120, "/x/a.cfg"},
                             KeptCase{"WithoutItsConfigSection", "[Main]\r\nLeft=-7\r\n", "Config",
                                      "File", -7, "wendmark.cfg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowSettingsFileTest, AnUnreadableFileIsAFirstRunThatNeverWritesOverIt) {
    ASSERT_TRUE(MakeUnreadableFile(Ini()));
    program.settings.SettingsFilePath = QStringLiteral("unchanged.cfg");
    LoadWindowSettings(program.windowFile());
    EXPECT_TRUE(program.configurationProblem);
    EXPECT_EQ(program.windows.viewerWidth, 0);
    EXPECT_EQ(program.settings.SettingsFilePath, QStringLiteral("unchanged.cfg"));
    EXPECT_FALSE(SaveWindowSettings(program.windowFile()));
    MigrateLegacyWindowSettings(program.windowFile());
    EXPECT_EQ(QFileInfo(Ini()).symLinkTarget(), QStringLiteral("/proc/self/mem"));
}

struct PathCase {
    const char* name;
    QString settingsPath;
    bool ansi;  // the file stays in Windows-1252
};

class SettingsPathComesBackWhole : public WindowSettingsFileTest,
                                   public ::testing::WithParamInterface<PathCase> {};

TEST_P(SettingsPathComesBackWhole, InTheEncodingItNeeds) {
    program.settings.SettingsFilePath = GetParam().settingsPath;
    ASSERT_TRUE(SaveWindowSettings(program.windowFile()));
    const QByteArray bytes = folder.Read(QStringLiteral("wendmark.ini"));
    EXPECT_EQ(
        bytes.contains(GetParam().settingsPath.toUtf8()),
        !GetParam().ansi || GetParam().settingsPath.toUtf8() == GetParam().settingsPath.toLatin1());
    Program again(program.services());
    again.programFolder = program.programFolder;
    again.messages = program.messages;
    LoadWindowSettings(again.windowFile());
    EXPECT_EQ(again.settings.SettingsFilePath, GetParam().settingsPath);
    EXPECT_FALSE(again.configurationProblem);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsPathComesBackWhole,
    ::testing::Values(PathCase{"Plain", QStringLiteral("/home/a/wendmark.cfg"), true},
                      PathCase{"Latin1", QString::fromUtf8("/home/José/Café.cfg"), true},
                      PathCase{"Polish", QString::fromUtf8("/home/łukasz/Łódź.cfg"), false},
                      PathCase{"Longer than 254",
                               QLatin1Char('/') + QString(255, QLatin1Char('d')) +
                                   QStringLiteral("/wendmark.cfg"),
                               true},
                      PathCase{"Quoted", QStringLiteral("\"/home/a/my office.cfg\""), true}),
    [](const auto& info) {
        return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
    });

TEST_F(WindowSettingsFileTest, ASymlinkedFileStaysALinkToItsDotfile) {
    QDir().mkpath(folder.file(QStringLiteral("dotfiles")));
    folder.Write(QStringLiteral("dotfiles/wendmark.ini"), "[Config]\r\nFile=a.cfg\r\n");
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("dotfiles/wendmark.ini")), Ini()));
    LoadWindowSettings(program.windowFile());
    program.windows.mainLeft = 300;
    ASSERT_TRUE(SaveWindowSettings(program.windowFile()));
    EXPECT_TRUE(QFileInfo(Ini()).isSymLink());
    EXPECT_TRUE(folder.Read(QStringLiteral("dotfiles/wendmark.ini")).contains("Left= 300"));
}

}  // namespace
}  // namespace wendmark
