// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <gtest/gtest.h>

#include "core/common/Twips.h"

namespace wendmark {
namespace {

TEST(Twips, FifteenToAPixelAndBackWithinSixteenBits) {
    EXPECT_EQ(Twips(30, 4170, 1095, 495), QRect(2, 278, 73, 33));
    EXPECT_EQ(TwipsToPixels(-120), -8);
    EXPECT_EQ(PixelsToTwips(-8), -120);
    // A window far out on a wide screen stays at the edge of what the
    // window settings can hold rather than wrapping round.
    EXPECT_EQ(PixelsToTwips(2200), 32767);
    EXPECT_EQ(PixelsToTwips(-2200), -32768);
}

}  // namespace
}  // namespace wendmark
