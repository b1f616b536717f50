// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "support/TempFolder.h"

namespace wendmark {
namespace {

// Checks how the bytes of a message catalogue become numbered texts: the first empty line ends the
// header, and the line at place n after it is message n, whatever label it carries. Body builds
// such lines in bulk, labelled with their own numbers and ended by CR LF. The parsing tests hand
// bytes straight to ParseMessageCatalogue, while the last test goes through LoadMessageCatalogue
// and a file in a temporary folder. Both functions report through a CatalogueLoad, whose problem
// says whether its catalogue can be used.
QByteArray Body(int lines) {
    QByteArray body;
    for (int i = 1; i <= lines; ++i) {
        body += QByteArray::number(i) + ") text " + QByteArray::number(i) + "\r\n";
    }
    return body;
}

TEST(MessageCatalogue, NumbersFollowTheLinePositionNotTheLabel) {
    QByteArray file = "Header line\r\nsecond header line\r\n\r\n";
    // The fillers take numbers 1 to 26, so the two labelled lines land on 27 and 28. The label 99
    // is dropped without moving its line.
    for (int i = 1; i <= 26; ++i) {
        file += "x\r\n";
    }
    file += "27) Duration\r\n";
    file += "99) Wrong label\r\n";
    const CatalogueLoad load = ParseMessageCatalogue(file);
    ASSERT_EQ(load.problem, CatalogueProblem::None);
    EXPECT_EQ(load.catalogue[27], QStringLiteral("Duration"));
    EXPECT_EQ(load.catalogue[28], QStringLiteral("Wrong label"));
    EXPECT_EQ(load.catalogue[29], QString());
}

TEST(MessageCatalogue, LineTextsAreTakenAsTheyStand) {
    // A label ends at the first bracket followed by a space, so "a) b) word" keeps "b) word" and
    // "no label)here" stays whole. A bare LF ends a line too, and the bytes e9 and 80 read as
    // Windows-1252.
    const CatalogueLoad load = ParseMessageCatalogue(
        "H\r\n\r\n"
        "a) b) word\r\n"
        "   spaced  \r\n"
        "13) Logged in at \r\n"
        "\r\n"
        "no label)here\n"
        "caf\xe9 \x80\r\n");
    EXPECT_EQ(load.catalogue[1], QStringLiteral("b) word"));
    EXPECT_EQ(load.catalogue[2], QStringLiteral("   spaced  "));
    EXPECT_EQ(load.catalogue[3], QStringLiteral("Logged in at "));
    EXPECT_EQ(load.catalogue[4], QString());
    EXPECT_EQ(load.catalogue[5], QStringLiteral("no label)here"));
    EXPECT_EQ(load.catalogue[6], QString::fromUtf8("café €"));
}

TEST(MessageCatalogue, SecondEmptyLineIsAnEmptyFirstMessage) {
    const CatalogueLoad load = ParseMessageCatalogue("H\r\n\r\n\r\n2) two\r\n");
    EXPECT_EQ(load.catalogue[1], QString());
    EXPECT_EQ(load.catalogue[2], QStringLiteral("two"));
}

TEST(MessageCatalogue, SurplusLinesAreIgnored) {
    const CatalogueLoad load = ParseMessageCatalogue("H\r\n\r\n" + Body(400));
    ASSERT_EQ(load.problem, CatalogueProblem::None);
    EXPECT_EQ(load.catalogue[kLastMessage], QStringLiteral("text %1").arg(kLastMessage));
    EXPECT_EQ(load.catalogue[kLastMessage + 1], QString());
    // Numbering starts at 1; asking for 0 gives an empty text, as a number past the end does.
    EXPECT_EQ(load.catalogue[0], QString());
}

TEST(MessageCatalogue, HeaderWithoutEmptyLineIsAProblem) {
    EXPECT_EQ(ParseMessageCatalogue("only a header\r\nno end").problem,
              CatalogueProblem::NoHeaderEnd);
    EXPECT_EQ(ParseMessageCatalogue("").problem, CatalogueProblem::NoHeaderEnd);
    // A line holding one space is not empty, so it does not end the header.
    EXPECT_EQ(ParseMessageCatalogue(" \r\n").problem, CatalogueProblem::NoHeaderEnd);
}

TEST(MessageCatalogue, MissingFileIsAProblemAndTheNameIgnoresCase) {
    TempFolder folder;
    EXPECT_EQ(LoadMessageCatalogue(folder.file(QStringLiteral("wmk102.asc"))).problem,
              CatalogueProblem::Missing);
    folder.Write(QStringLiteral("WMK102.ASC"), "H\r\n\r\n1) Wendmark\r\n");
    const CatalogueLoad load = LoadMessageCatalogue(folder.file(QStringLiteral("wmk102.asc")));
    EXPECT_EQ(load.problem, CatalogueProblem::None);
    EXPECT_EQ(load.catalogue[1], QStringLiteral("Wendmark"));
}

}  // namespace
}  // namespace wendmark
