// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QString>

#include "core/platform/TextFile.h"

namespace wendmark {

// Makes the file at `path` (created empty when missing, never through a
// link planted under the name) carry the permission bits, owner and group of
// `model` before anything is written into it, so that a copy of a private
// file is never readable by more people than the file itself. Where the
// owner or group cannot be given, the copy keeps the owner's bits alone.
// The durable replacement then keeps what it finds.
[[nodiscard]] bool TakeModeAndOwnerOf(const QString& path, const QString& model,
                                      FileError* error = nullptr);

}  // namespace wendmark
