// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "core/common/MessageCatalogue.h"
#include "support/TestPaths.h"

// The catalogue file that ships with the program, in the source tree.
inline QString ShippedCataloguePath() {
    return wendmark::testing::SourceFolder() + QStringLiteral("/resources/wmk102.asc");
}

// Its messages. A test without them would compare empty texts, so a
// catalogue that cannot be read fails the test at once.
inline wendmark::MessageCatalogue ShippedCatalogue() {
    wendmark::CatalogueLoad load = wendmark::LoadMessageCatalogue(ShippedCataloguePath());
    EXPECT_EQ(load.problem, wendmark::CatalogueProblem::None)
        << "the shipped catalogue " << ShippedCataloguePath().toStdString() << " was not loaded";
    return std::move(load.catalogue);
}
