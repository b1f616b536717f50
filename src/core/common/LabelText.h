// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QLatin1String>

namespace wendmark {

// What stands between a label and its text ("Title = News"): in the log's
// lines, where the readers look for it, and in every report that shows them
// the same way.
inline constexpr QLatin1String kLabelEquals(" = ");

}  // namespace wendmark
