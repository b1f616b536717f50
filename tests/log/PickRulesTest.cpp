// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/log/PickRules.h"

namespace wendmark {
namespace {

using Kind = PickOutcome::Kind;

// One row of the table: the typed text, the pattern in force and the outcome expected for them.
// The name is printed when a check fails, so it has to tell the rows apart. For Kind::Ignore the
// path is not compared.
struct PickCase {
    const char* name;
    const char* text;
    const char* pattern;
    Kind kind;
    const char* path;
};

TEST(PickRules, CompletionOfAConfirmedPath) {
    const PickCase cases[] = {
        {"one letter, no folder", "x", "*.log", Kind::Run, "/opt/wm/x.log"},
        // One letter is a name like any other: b.LOG is not wendmark.log, and
        // a.cfg elsewhere never stands for the program folder's file.
        {"a folder and one letter", "/home/u/a.log", "*.log", Kind::Run, "/home/u/a.log"},
        {"one letter, upper case", "/home/u/b.LOG", "*.log", Kind::Run, "/home/u/b.LOG"},
        {"a one-letter sound", "/home/u/c.wav", "*.wav", Kind::Run, "/home/u/c.wav"},
        {"one letter to save settings", "/home/u/a.cfg", "*.cfg", Kind::Run, "/home/u/a.cfg"},
        {"a folder and no name", "/home/u/.cfg", "*.cfg", Kind::Run, "/home/u/wendmark.cfg"},
        {"a folder and no log name", "/home/u/.log", "*.log", Kind::Run, "/home/u/wendmark.log"},
        {"a folder and no sound", "/home/u/.wav", "*.wav", Kind::Run, ""},
        {"a whole name", "/home/u/office.cfg", "*.cfg", Kind::Run, "/home/u/office.cfg"},
        {"no extension", "/home/u/office", "*.cfg", Kind::Run, "/home/u/office.cfg"},
        {"a dotted folder keeps its name", "/home/u/my.files/office", "*.cfg", Kind::Run,
         "/home/u/my.files/office.cfg"},
        {"an empty box", "", "*.cfg", Kind::Ignore, ""},
        {"a bare name for scripts", "login.cmd", "*.cmd", Kind::Ignore, ""},
        {"no bye script name", "/home/u/.cmd", "bye.cmd", Kind::StayOpen, "/srv/list/bye.cmd"},
        {"the bye script itself", "/srv/list/bye.cmd", "*.cmd", Kind::StayOpen, "/srv/list/*.cmd"},
        {"a script", "/srv/list/login.cmd", "*.cmd", Kind::Run, "/srv/list/login.cmd"},
        {"a table to save", "/home/u/calls", "*.csv", Kind::Run, "/home/u/calls.csv"},
        {"a copy of the log", "/home/u/calls.log", "*.csv", Kind::Run, "/home/u/calls.log"},
        {"one letter to save", "/home/u/a.csv", "*.csv", Kind::Run, "/home/u/a.csv"},
        {"nothing to save as", "/home/u/.csv", "*.csv", Kind::StayOpen, "/srv/list/.csv"},
        {"no picture name", ".png", "*.png", Kind::StayOpen, "/srv/list/.png"},
        {"a picture, no folder", "chart", "*.png", Kind::Run, "/opt/wm/chart.png"},
    };
    for (const PickCase& c : cases) {
        // The members are filled by position: text, pattern, the folder of the list, the program's
        // folder and the folder test. The test is left empty, so these rows are decided by their
        // text.
        const PickOutcome outcome = ConfirmPick({QString::fromUtf8(c.text),
                                                 QString::fromUtf8(c.pattern),
                                                 QStringLiteral("/srv/list"),
                                                 QStringLiteral("/opt/wm"),
                                                 {}});
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        // An empty path is a real expectation for Kind::Run, as in the row for the missing sound,
        // so it is compared like the others.
        if (outcome.kind != Kind::Ignore) {
            EXPECT_EQ(outcome.path, QString::fromUtf8(c.path)) << c.name;
        }
    }
}

// Neither a folder nor a wildcard is ever a file to write: the picker goes
// there and stays open.
TEST(PickRules, FoldersAreEnteredAndWildcardsFilter) {
    // The filter is empty in the rows where no wildcard was typed; the folder is then the whole
    // result.
    struct EnterCase {
        const char* name;
        const char* text;
        const char* pattern;
        const char* folder;
        const char* filter;
    };
    const EnterCase cases[] = {
        {"a trailing slash", "/home/u/", "*.cfg", "/home/u", ""},
        {"the root", "/", "*.log", "/", ""},
        {"an existing folder", "/home/u/sub", "*.cfg", "/home/u/sub", ""},
        {"an existing folder, no extension rule", "/home/u/sub", "*.wav", "/home/u/sub", ""},
        {"a folder's wildcard", "/home/u/*.cfg", "*.cfg", "/home/u", "*.cfg"},
        {"a wildcard without a folder", "*.cfg", "*.cfg", "/srv/list", "*.cfg"},
        {"another pattern", "/home/u/a?.txt", "*.log", "/home/u", "a?.txt"},
        {"the scripts' pattern", "/home/u/trumpet/*.cmd", "*.cmd", "/home/u/trumpet", "*.cmd"},
        {"a bare scripts' pattern", "*.cmd", "*.cmd", "/srv/list", "*.cmd"},
    };
    // Just one path counts as an existing folder. "/home/u/" and "/" would get false from this
    // test, so they have to be recognised by their closing slash.
    const auto isFolder = [](const QString& path) { return path == QLatin1String("/home/u/sub"); };
    for (const EnterCase& c : cases) {
        const PickOutcome outcome =
            ConfirmPick({QString::fromUtf8(c.text), QString::fromUtf8(c.pattern),
                         QStringLiteral("/srv/list"), QStringLiteral("/opt/wm"), isFolder});
        EXPECT_EQ(outcome.kind, Kind::Enter) << c.name;
        EXPECT_EQ(outcome.path, QString::fromUtf8(c.folder)) << c.name;
        EXPECT_EQ(outcome.filter, QString::fromUtf8(c.filter)) << c.name;
    }
}

TEST(PickRules, PathBoxNeverDoublesTheSlash) {
    EXPECT_EQ(
        PathForFolder(QStringLiteral("/"), QStringLiteral("x.cmd"), QStringLiteral("bye.cmd")),
        QStringLiteral("/*.cmd"));
    EXPECT_EQ(PathForFolder(QStringLiteral("/etc/ppp"), QString(), QStringLiteral("bye.cmd")),
              QStringLiteral("/etc/ppp/*.cmd"));
    EXPECT_EQ(PathForFolder(QStringLiteral("/"), QStringLiteral("a.log"), QStringLiteral("*.log")),
              QStringLiteral("/a.log"));
    // Without a name the path ends in the pattern's bare extension. ConfirmPick reads that form
    // back as "no name given", so the two have to agree.
    EXPECT_EQ(OpeningPath(QStringLiteral("/home/u"), QString(), QStringLiteral("*.cfg")),
              QStringLiteral("/home/u/.cfg"));
    EXPECT_EQ(
        OpeningPath(QStringLiteral("/home/u"), QStringLiteral("a.cfg"), QStringLiteral("*.cfg")),
        QStringLiteral("/home/u/a.cfg"));
}

}  // namespace
}  // namespace wendmark
