// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

namespace wendmark {

// The number a text begins with: blanks are ignored, "." is the decimal
// point, a text that does not begin with a number gives 0.
double NumberValue(const QString& text);
// A whole number in decimal with a blank in place of the sign of a
// non-negative value, as the log and the settings files write them (" 30").
QString SignedNumberText(qint64 value);

}  // namespace wendmark
