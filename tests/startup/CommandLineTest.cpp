// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/startup/CommandLine.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Checks how arguments become a run mode, a settings file, a log file, a console command or the
// values of a network link. An argument that matches a switch exactly sets the mode; others may
// name a file, looked up in the program folder when they have no path. TempFolder plays that
// folder, so each test writes the files that should be found, and often one that must not be.
// CompleteFileArgument is tested separately as pure text work, with no files present.
struct SwitchCase {
    const char* text;
    RunMode mode;
};

class SwitchForms : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchForms, SelectTheirMode) {
    TempFolder folder;
    // The folder is empty, so an argument that is no switch cannot find a file, and just the mode
    // is compared. fromUtf8 keeps the accented letter of one near miss intact.
    EXPECT_EQ(ParseCommandLine({QString::fromUtf8(GetParam().text)}, folder.path()).mode,
              GetParam().mode);
}

// A switch may begin with a slash, a dash or nothing. Single letters count in both cases, but help
// only as help, Help or HELP, which is why -hElp is a near miss. The whole argument has to match:
// a blank after /s already makes it something else.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, SwitchForms,
    ::testing::Values(
        SwitchCase{"/s", RunMode::SessionStart}, SwitchCase{"-s", RunMode::SessionStart},
        SwitchCase{"/S", RunMode::SessionStart}, SwitchCase{"-S", RunMode::SessionStart},
        SwitchCase{"s", RunMode::SessionStart}, SwitchCase{"S", RunMode::SessionStart},
        SwitchCase{"/e", RunMode::SessionEnd}, SwitchCase{"/E", RunMode::SessionEnd},
        SwitchCase{"-E", RunMode::SessionEnd}, SwitchCase{"-e", RunMode::SessionEnd},
        SwitchCase{"e", RunMode::SessionEnd}, SwitchCase{"E", RunMode::SessionEnd},
        SwitchCase{"/c", RunMode::Configure}, SwitchCase{"/C", RunMode::Configure},
        SwitchCase{"-c", RunMode::Configure}, SwitchCase{"-C", RunMode::Configure},
        SwitchCase{"c", RunMode::Configure}, SwitchCase{"C", RunMode::Configure},
        SwitchCase{"v", RunMode::ViewLog}, SwitchCase{"/v", RunMode::ViewLog},
        SwitchCase{"V", RunMode::ViewLog}, SwitchCase{"/V", RunMode::ViewLog},
        SwitchCase{"-v", RunMode::ViewLog}, SwitchCase{"-V", RunMode::ViewLog},
        SwitchCase{"h", RunMode::History}, SwitchCase{"/h", RunMode::History},
        SwitchCase{"H", RunMode::History}, SwitchCase{"/H", RunMode::History},
        SwitchCase{"-h", RunMode::History}, SwitchCase{"-H", RunMode::History},
        SwitchCase{"t", RunMode::CostTest}, SwitchCase{"/t", RunMode::CostTest},
        SwitchCase{"T", RunMode::CostTest}, SwitchCase{"/T", RunMode::CostTest},
        SwitchCase{"-t", RunMode::CostTest}, SwitchCase{"-T", RunMode::CostTest},
        SwitchCase{"=", RunMode::Statistics}, SwitchCase{"/=", RunMode::Statistics},
        SwitchCase{"-=", RunMode::Statistics}, SwitchCase{"?", RunMode::Help},
        SwitchCase{"-?", RunMode::Help}, SwitchCase{"/?", RunMode::Help},
        SwitchCase{"help", RunMode::Help}, SwitchCase{"/help", RunMode::Help},
        SwitchCase{"-help", RunMode::Help}, SwitchCase{"HELP", RunMode::Help},
        SwitchCase{"/HELP", RunMode::Help}, SwitchCase{"-HELP", RunMode::Help},
        SwitchCase{"Help", RunMode::Help}, SwitchCase{"-Help", RunMode::Help},
        SwitchCase{"/Help", RunMode::Help}, SwitchCase{"w", RunMode::Timer},
        SwitchCase{"W", RunMode::Timer}, SwitchCase{"/w", RunMode::Timer},
        SwitchCase{"/W", RunMode::Timer}, SwitchCase{"-w", RunMode::Timer},
        SwitchCase{"-W", RunMode::Timer}, SwitchCase{"", RunMode::Interactive},
        // Near misses are file arguments, so the mode stays interactive; so
        // is one argument that holds a switch after a blank.
        SwitchCase{"/s ", RunMode::Interactive}, SwitchCase{"/x", RunMode::Interactive},
        SwitchCase{"/Hélp", RunMode::Interactive},
        SwitchCase{"/s wendmark.cfg", RunMode::Interactive},
        SwitchCase{"-hElp", RunMode::Interactive}, SwitchCase{"+=", RunMode::Interactive}));

class FileArguments : public ::testing::Test {
  protected:
    CommandLine Parse(const QStringList& arguments) {
        // The temporary folder is passed as the program folder, so bare names are looked up there.
        return ParseCommandLine(arguments, folder.path());
    }
    TempFolder folder;
};

TEST_F(FileArguments, ExistingSettingsFileBeforeTheSwitch) {
    folder.Write(QStringLiteral("office.cfg"), "[x]\r\n");
    const CommandLine line = Parse({QStringLiteral("office.cfg"), QStringLiteral("/e")});
    EXPECT_EQ(line.mode, RunMode::SessionEnd);
    // The result is the full path in the folder, not the argument as typed.
    EXPECT_EQ(line.settingsFilePath, folder.file(QStringLiteral("office.cfg")));
    EXPECT_TRUE(line.logFilePath.isEmpty());
}

TEST_F(FileArguments, BareNameFallsBackToTheLogOfThatName) {
    folder.Write(QStringLiteral("office.log"), "");
    // With no office.cfg in the folder, the same name is tried with .log and fills the log path
    // instead.
    const CommandLine line = Parse({QStringLiteral("office")});
    EXPECT_TRUE(line.settingsFilePath.isEmpty());
    EXPECT_EQ(line.logFilePath, folder.file(QStringLiteral("office.log")));
}

TEST_F(FileArguments, LogArgumentSetsTheLogAndLaterArgumentsWin) {
    folder.Write(QStringLiteral("a.log"), "");
    // Written in capitals on purpose: the argument says b.log, and the result has to carry the
    // name as it is on disk.
    folder.Write(QStringLiteral("b.LOG"), "");
    folder.Write(QStringLiteral("first.cfg"), "");
    folder.Write(QStringLiteral("second.cfg"), "");
    const CommandLine line =
        Parse({QStringLiteral("a.log"), QStringLiteral("first"), QStringLiteral("second"),
               QStringLiteral("b.log"), QStringLiteral("/s")});
    EXPECT_EQ(line.mode, RunMode::SessionStart);
    EXPECT_EQ(line.settingsFilePath, folder.file(QStringLiteral("second.cfg")));
    EXPECT_EQ(line.logFilePath, folder.file(QStringLiteral("b.LOG")));
}

TEST_F(FileArguments, MissingUnderBothExtensionsIsIgnored) {
    // A name that finds nothing is dropped without an error, and the switch after it still counts.
    const CommandLine line = Parse({QStringLiteral("nowhere"), QStringLiteral("/t")});
    EXPECT_EQ(line.mode, RunMode::CostTest);
    EXPECT_TRUE(line.settingsFilePath.isEmpty());
    EXPECT_TRUE(line.logFilePath.isEmpty());
}

TEST_F(FileArguments, AnEmptyArgumentIsPassedOver) {
    // "/.cfg" of the program folder must not be taken for it.
    folder.Write(QStringLiteral(".cfg"), "");
    folder.Write(QStringLiteral("office.cfg"), "");
    // Completing an empty argument would give the .cfg written above, and since later files win,
    // it would push out office.cfg.
    const CommandLine line = Parse({QStringLiteral("office"), QString(), QStringLiteral("/s")});
    EXPECT_EQ(line.mode, RunMode::SessionStart);
    EXPECT_EQ(line.settingsFilePath, folder.file(QStringLiteral("office.cfg")));
}

TEST_F(FileArguments, ASwitchIsKnownWhereverItStands) {
    folder.Write(QStringLiteral("office.cfg"), "");
    // The switch comes first here; the file after it is still taken.
    const CommandLine line = Parse({QStringLiteral("/s"), QStringLiteral("office")});
    EXPECT_EQ(line.mode, RunMode::SessionStart);
    EXPECT_EQ(line.settingsFilePath, folder.file(QStringLiteral("office.cfg")));
}

TEST(ConsoleCommands, OnlyAFirstArgumentOfTheirOwnNamesOne) {
    const auto csv = [](QStringList arguments) { return ConsoleCommandOf(arguments); };
    EXPECT_FALSE(csv({}));
    EXPECT_FALSE(csv({QStringLiteral("/s")}));
    // A console command counts only as the first argument, so after a file name it is not one.
    EXPECT_FALSE(csv({QStringLiteral("office"), QStringLiteral("--csv")}));
    // Unlike the single-letter switches, this name is sensitive to case.
    EXPECT_FALSE(csv({QStringLiteral("--CSV")}));
    const auto bare = csv({QStringLiteral("--csv")});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->command, ConsoleCommand::Csv);
    EXPECT_TRUE(bare->operands.isEmpty());
    EXPECT_FALSE(bare->misused);
    const auto named = csv({QStringLiteral("--csv"), QStringLiteral("my calls.log")});
    ASSERT_TRUE(named);
    // The blank belongs to the file name, so there is one operand and not two.
    EXPECT_EQ(named->operands, QStringList{QStringLiteral("my calls.log")});
    EXPECT_FALSE(named->misused);
    // One operand is the limit. A second still yields the command, but marked as misused, so the
    // caller can tell this from no command at all.
    EXPECT_TRUE(csv({QStringLiteral("--csv"), QStringLiteral("a"), QStringLiteral("b")})->misused);
    // The switch forms keep their modes, a console command or not.
    TempFolder folder;
    // ParseCommandLine passes over --csv and still takes the mode from /e.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--csv"), QStringLiteral("/e")}, folder.path()).mode,
              RunMode::SessionEnd);
}

struct BlankCase {
    const char* argument;  // "@" stands for the program folder
    const char* file;      // the file it names there
    // Tells which of the two result paths should hold the file; the other must stay empty.
    bool log;
};

class ArgumentWithBlanks : public ::testing::TestWithParam<BlankCase> {};

TEST_P(ArgumentWithBlanks, IsOneFileArgument) {
    TempFolder folder;
    const QString file = QString::fromUtf8(GetParam().file);
    // The expected file is there along with an office.cfg and an office.log. A parser that cut at
    // the blank would find one of those and return the wrong path.
    folder.Write(file, "");
    // The shorter name that a split at the blank would find must not win.
    folder.Write(QStringLiteral("office.cfg"), "");
    folder.Write(QStringLiteral("office.log"), "");
    QString argument = QString::fromUtf8(GetParam().argument);
    // Turns the case into an absolute path, which cannot be written in the table because the
    // folder differs from run to run.
    argument.replace(QLatin1Char('@'), folder.path());
    const CommandLine line = ParseCommandLine({argument, QStringLiteral("/s")}, folder.path());
    EXPECT_EQ(line.mode, RunMode::SessionStart);
    EXPECT_EQ(GetParam().log ? line.logFilePath : line.settingsFilePath, folder.file(file));
    // The other path stays empty, so no part of the argument was taken for a second file.
    EXPECT_TRUE((GetParam().log ? line.settingsFilePath : line.logFilePath).isEmpty());
}

// Blanks are kept exactly: a leading one is not trimmed and a double one is not reduced, since
// either would name another file. The last case does the same with letters outside ASCII.
INSTANTIATE_TEST_SUITE_P(Cases, ArgumentWithBlanks,
                         ::testing::Values(BlankCase{"@/my office.cfg", "my office.cfg", false},
                                           BlankCase{"my office.cfg", "my office.cfg", false},
                                           BlankCase{"my office", "my office.cfg", false},
                                           BlankCase{" office.cfg", " office.cfg", false},
                                           BlankCase{"@/my  office.log", "my  office.log", true},
                                           BlankCase{"Łódź office", "Łódź office.cfg", false}));

TEST_F(FileArguments, NameIsFoundWithoutRegardToCase) {
    folder.Write(QStringLiteral("Office.CFG"), "");
    // Both the name and the added extension are matched without regard to case, and the path
    // returned has the spelling found on disk.
    EXPECT_EQ(Parse({QStringLiteral("OFFICE"), QStringLiteral("/s")}).settingsFilePath,
              folder.file(QStringLiteral("Office.CFG")));
}

struct CompletionCase {
    const char* argument;
    const char* completed;  // "@" stands for the program folder
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, OfFileArguments) {
    // The folder's own name has a dot, so looking for the extension in the whole path instead of
    // the file name would cut it in the wrong place.
    const QString folder = QStringLiteral("/opt/wend.mark");
    QString expected = QString::fromUtf8(GetParam().completed);
    expected.replace(QLatin1Char('@'), folder);
    // Nothing is written to disk: completion only builds a path and does not ask whether the file
    // exists.
    EXPECT_EQ(CompleteFileArgument(QString::fromUtf8(GetParam().argument), folder), expected);
}

// Only .log is kept as an extension; any other in these cases becomes .cfg. The cut is at the
// first dot of the file name, so calls.tar.gz gives calls.cfg and not calls.tar.cfg. An empty
// argument gives /.cfg, which is why the parser has to pass over it beforehand.
INSTANTIATE_TEST_SUITE_P(Cases, Completion,
                         ::testing::Values(CompletionCase{"office", "@/office.cfg"},
                                           CompletionCase{"office.cfg", "@/office.cfg"},
                                           CompletionCase{"calls.log", "@/calls.log"},
                                           CompletionCase{"/data/calls.txt", "/data/calls.cfg"},
                                           CompletionCase{"/data/calls.tar.gz", "/data/calls.cfg"},
                                           CompletionCase{"/data/calls.CFG", "/data/calls.cfg"},
                                           // A dot in a folder name is no extension.
                                           CompletionCase{"/home/a.b/calls", "/home/a.b/calls.cfg"},
                                           CompletionCase{"", "@/.cfg"}));

}  // namespace
}  // namespace wendmark

namespace wendmark {
namespace {

// The link hooks' value forms: well-formed values are taken, others left
// out, and neither is ever read as a file argument.
TEST(LinkForms, TakeTheLinkAndItsCountsAndNeverAFile) {
    TempFolder folder;
    // This is the file the link argument would complete to if it were treated as a name, so the
    // empty settings path below proves that it was not.
    folder.Write(QStringLiteral("--link=ppp0.cfg"), "");
    const CommandLine taken = ParseCommandLine({QStringLiteral("/e"), QStringLiteral("--link=ppp0"),
                                                QStringLiteral("--bytes=12957003,1133210")},
                                               folder.path());
    EXPECT_EQ(taken.mode, RunMode::SessionEnd);
    EXPECT_EQ(taken.linkName, QStringLiteral("ppp0"));
    ASSERT_TRUE(taken.linkBytes);
    // The two counts keep the order in which they were typed.
    EXPECT_EQ(*taken.linkBytes, (DataVolume{12957003, 1133210}));
    EXPECT_EQ(taken.settingsFilePath, QString());

    // The name of 16 letters is one longer than Linux allows for an interface.
    // 18446744073709551616 is 2 to the power of 64, one more than an unsigned 64-bit number can
    // hold, so it must be refused and not wrap to 0. Signs, blanks, hexadecimal and a wrong number
    // of counts are refused as well.
    for (const char* bad :
         {"--link=", "--link=../../etc", "--link=a/b", "--link=ppp 0", "--link=abcdefghijklmnop",
          "--bytes=", "--bytes=1", "--bytes=1,2,3", "--bytes=-1,2", "--bytes=1, 2",
          "--bytes=0x10,2", "--bytes=18446744073709551616,0"}) {
        // Parsed one at a time, so a refused value cannot be hidden by another argument.
        const CommandLine left = ParseCommandLine({QString::fromUtf8(bad)}, folder.path());
        EXPECT_EQ(left.linkName, QString()) << bad;
        EXPECT_FALSE(left.linkBytes) << bad;
        // A refused value is dropped altogether and does not get a second chance as a file name.
        EXPECT_EQ(left.settingsFilePath, QString()) << bad;
    }
}

}  // namespace
}  // namespace wendmark
