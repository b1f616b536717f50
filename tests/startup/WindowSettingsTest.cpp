// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/common/WindowSettingsFile.h"
#include "core/platform/Profile.h"
#include "support/TempFolder.h"
#include "support/UnreadableFile.h"

namespace wendmark {
namespace {

// The records one run keeps of the window settings file, and nothing else.
struct FileRecords {
    QString programFolder;
    MessageCatalogue messages;
    WindowSettings windows;
    QString settingsFilePath;
    // Starts out false, so a test that finds it true knows that the load set it.
    bool configurationProblem = false;
    // The tests read a load's results from these fields afterwards, so the returned record has to
    // refer to them and must not outlive this object.
    WindowSettingsRecords file() {
        return {programFolder, messages, windows, settingsFilePath, configurationProblem};
    }
};

class WindowSettingsFileTest : public ::testing::Test {
  protected:
    // Messages 7 and 8 name the section and the key that hold the settings path, so they must be
    // set before a load or a save. Messages 9 and 181 carry the words of the viewer's and the
    // watch window's sections.
    WindowSettingsFileTest() {
        run.programFolder = folder.path();
        run.messages.Set(7, QStringLiteral("Config"));
        run.messages.Set(8, QStringLiteral("File"));
        run.messages.Set(9, QStringLiteral("Log Viewer"));
        run.messages.Set(181, QStringLiteral("Watch"));
    }
    QString Ini() const { return folder.file(QStringLiteral("wendmark.ini")); }
    // Looks in the file on disk, not in the run's records. The default "?" tells a missing key
    // from one that is there with an empty value or a zero.
    QString Value(const char* section, const char* key) const {
        return ReadProfileText(Ini(), QLatin1String(section), QLatin1String(key),
                               QStringLiteral("?"));
    }

    TempFolder folder;
    FileRecords run;
};

TEST_F(WindowSettingsFileTest, FirstRunGivesDefaultsAndTheConfigurationProblem) {
    // With no file to read, the load must leave this path as it is, and the save below then writes
    // it under Config.
    run.settingsFilePath = QStringLiteral("unchanged.cfg");
    LoadWindowSettings(run.file());
    EXPECT_TRUE(run.configurationProblem);
    EXPECT_EQ(run.windows.mainLeft, 0);
    // No viewer size yet: the viewer picks one that fits its text.
    EXPECT_EQ(run.windows.viewerWidth, 0);
    EXPECT_EQ(run.windows.viewerHeight, 0);
    EXPECT_EQ(run.settingsFilePath, QStringLiteral("unchanged.cfg"));

    ASSERT_TRUE(SaveWindowSettings(run.file()));
    for (const char* key : {"Left", "Top", "Width", "Height"}) {
        EXPECT_NE(Value("Log Viewer", key), QStringLiteral("?")) << key;
    }
    const QByteArray text = folder.Read(QStringLiteral("wendmark.ini"));
    // The bytes are compared here because the layout matters: a number that is not negative has a
    // space where the minus sign would stand.
    EXPECT_TRUE(text.contains("[Log Viewer]\r\nLeft= 0\r\nTop= 0\r\nWidth= 0\r\nHeight= 0\r\n"));
    EXPECT_TRUE(text.contains("[Watch]\r\nLeft= 0\r\nTop= 0\r\nState= 0\r\n"));
    EXPECT_EQ(Value("Config", "File"), QStringLiteral("unchanged.cfg"));
}

TEST_F(WindowSettingsFileTest, OnlyTheSettingsFileGivesZeroPositions) {
    // The file name, the section and the key are all in another case than the program writes them,
    // and are still found.
    folder.Write(QStringLiteral("WENDMARK.INI"), "[config]\r\nfile=/x/office.cfg\r\n");
    LoadWindowSettings(run.file());
    EXPECT_FALSE(run.configurationProblem);
    EXPECT_EQ(run.settingsFilePath, QStringLiteral("/x/office.cfg"));
    EXPECT_EQ(run.windows.viewerWidth, 0);
    EXPECT_EQ(run.windows.watchState, 0);
}

TEST_F(WindowSettingsFileTest, PositionsRoundTripWithTheirSigns) {
    run.settingsFilePath = folder.file(QStringLiteral("office.cfg"));
    run.windows.mainLeft = -120;
    run.windows.mainTop = 30;
    run.windows.watchLeft = 7000;
    run.windows.watchState = 1;
    ASSERT_TRUE(SaveWindowSettings(run.file()));
    EXPECT_EQ(Value("Main", "Left"), QStringLiteral("-120"));
    // The sign takes the place of the space: -120 is written "Left=-120", 30 is written "Top= 30".
    EXPECT_TRUE(folder.Read(QStringLiteral("wendmark.ini")).contains("Left=-120\r\nTop= 30\r\n"));

    // A second set of records starts from the defaults, so the values checked below can have come
    // from the file alone.
    FileRecords reread;
    reread.messages = run.messages;
    reread.programFolder = folder.path();
    LoadWindowSettings(reread.file());
    EXPECT_EQ(reread.windows.mainLeft, -120);
    EXPECT_EQ(reread.windows.mainTop, 30);
    EXPECT_EQ(reread.windows.watchLeft, 7000);
    EXPECT_EQ(reread.windows.watchState, 1);
    EXPECT_EQ(reread.settingsFilePath, run.settingsFilePath);
}

TEST_F(WindowSettingsFileTest, NumbersThatDoNotFitAreClampedAndWordsReadAsZero) {
    folder.Write(QStringLiteral("wendmark.ini"),
                 "[Config]\r\nFile=a.cfg\r\n[Main]\r\nLeft=99999\r\nTop=left\r\n");
    LoadWindowSettings(run.file());
    // 99999 stops at 32767, the largest value of a signed 16-bit number, instead of wrapping round
    // to some other position.
    EXPECT_EQ(run.windows.mainLeft, 32767);
    EXPECT_EQ(run.windows.mainTop, 0);
}

struct LegacyCase {
    const char* name;
    const char* file;
    // Filled by place in the cases: left and top of the main window, then left, top, width and
    // height of the viewer, then left, top and state of the watch window.
    WindowSettings expected;
    const char* settingsPath;
    bool problem;
};

class LegacyLayout : public WindowSettingsFileTest,
                     public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyLayout, IsReadAndRewrittenInTheCurrentLayout) {
    const LegacyCase& c = GetParam();
    // The old layout has bare lines without keys. The load both reads them into the records and
    // rewrites the file, with no save called here.
    folder.Write(QStringLiteral("wendmark.ini"), c.file);
    LoadWindowSettings(run.file());
    const WindowSettings& w = run.windows;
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
    EXPECT_EQ(run.settingsFilePath, QLatin1String(c.settingsPath));
    EXPECT_EQ(run.configurationProblem, c.problem);
    // The file now has the current layout, so the next start reads it directly.
    EXPECT_EQ(Value("Watch", "Top").toInt(), e.watchTop);
    // This proves the rewrite even where the expected path is empty: a file left without the File
    // key would give "?". The number above cannot show that, since "?" also converts to 0.
    EXPECT_EQ(Value("Config", "File"), QLatin1String(c.settingsPath));
}

// In the old layout a line's place under Config gives its meaning: the first is the settings path,
// the fourth holds the main window's left and top, and a further line such as "noise" is passed
// over. In "100,200,1" the third number is the watch state; without it the state is 0. An empty
// path line counts as a configuration problem, as an empty file does.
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
    // Set before the load, which must not turn it back on when it converts the file. The positions
    // are then looked up in the file itself.
    run.windows.positionsKnown = false;
    LoadWindowSettings(run.file());
    EXPECT_FALSE(run.windows.positionsKnown);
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
    // The path expected after the load; a file without a Config section gives the plain name
    // wendmark.cfg.
    const char* settingsPath;
};

class NeverReplacedByDefaults : public WindowSettingsFileTest,
                                public ::testing::WithParamInterface<KeptCase> {};

TEST_P(NeverReplacedByDefaults, AFileInTheCurrentLayout) {
    const KeptCase& c = GetParam();
    // These replace the fixture's names before the load. With "Konfiguration" and "Datei" nothing
    // in the file matches the catalogue, yet its path and position must still be read.
    run.messages.Set(7, QString::fromUtf8(c.configSection));
    run.messages.Set(8, QString::fromUtf8(c.fileKey));
    folder.Write(QStringLiteral("wendmark.ini"), c.file);
    LoadWindowSettings(run.file());
    // Compared byte for byte: a file taken for the old layout would be rewritten during the load,
    // and its values lost to defaults.
    EXPECT_EQ(folder.Read(QStringLiteral("wendmark.ini")), QByteArray(c.file));
    EXPECT_FALSE(run.configurationProblem);
    EXPECT_EQ(run.windows.mainLeft, c.mainLeft);
    EXPECT_EQ(run.settingsFilePath, QString::fromUtf8(c.settingsPath));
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
    // The path becomes a link to /proc/self/mem, as the last check shows, so the file is there but
    // its text cannot be read.
    ASSERT_TRUE(MakeUnreadableFile(Ini()));
    run.settingsFilePath = QStringLiteral("unchanged.cfg");
    LoadWindowSettings(run.file());
    EXPECT_TRUE(run.configurationProblem);
    EXPECT_EQ(run.windows.viewerWidth, 0);
    EXPECT_EQ(run.settingsFilePath, QStringLiteral("unchanged.cfg"));
    // The save reports failure instead of putting defaults over content that could not be read.
    EXPECT_FALSE(SaveWindowSettings(run.file()));
    // Called directly as well, since the conversion also writes the file. The link's unchanged
    // target shows that neither call replaced it.
    MigrateLegacyWindowSettings(run.file());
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
    run.settingsFilePath = GetParam().settingsPath;
    ASSERT_TRUE(SaveWindowSettings(run.file()));
    const QByteArray bytes = folder.Read(QStringLiteral("wendmark.ini"));
    // The path's UTF-8 bytes must be in the file unless it stays in Windows-1252 and the path has
    // letters beyond ASCII. "Café" there holds the single byte e9, so its UTF-8 form must be
    // absent; a plain ASCII path has the same bytes either way and must be found.
    EXPECT_EQ(
        bytes.contains(GetParam().settingsPath.toUtf8()),
        !GetParam().ansi || GetParam().settingsPath.toUtf8() == GetParam().settingsPath.toLatin1());
    FileRecords again;
    again.programFolder = run.programFolder;
    again.messages = run.messages;
    LoadWindowSettings(again.file());
    EXPECT_EQ(again.settingsFilePath, GetParam().settingsPath);
    EXPECT_FALSE(again.configurationProblem);
}

// The Polish path has letters that Windows-1252 lacks, such as "ł", so its file needs UTF-8. The
// long path has 1 + 255 + 13 = 269 characters and must not be cut short. The quotes of the last
// one belong to the path and must survive reading, where a profile reader may take them for
// delimiters.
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
        // GoogleTest does not accept spaces in a parameter's name, so "Longer than 254" becomes
        // "Longerthan254".
        return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
    });

TEST_F(WindowSettingsFileTest, ASymlinkedFileStaysALinkToItsDotfile) {
    QDir().mkpath(folder.file(QStringLiteral("dotfiles")));
    folder.Write(QStringLiteral("dotfiles/wendmark.ini"), "[Config]\r\nFile=a.cfg\r\n");
    // The link stands where the program looks for its file, while the content lies in the dotfiles
    // folder.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("dotfiles/wendmark.ini")), Ini()));
    LoadWindowSettings(run.file());
    run.windows.mainLeft = 300;
    ASSERT_TRUE(SaveWindowSettings(run.file()));
    // A save that renamed a new file into place at this path would turn the link into an ordinary
    // file and leave the dotfile with its old content. The next check therefore reads the target
    // by its own path.
    EXPECT_TRUE(QFileInfo(Ini()).isSymLink());
    EXPECT_TRUE(folder.Read(QStringLiteral("dotfiles/wendmark.ini")).contains("Left= 300"));
}

}  // namespace
}  // namespace wendmark
