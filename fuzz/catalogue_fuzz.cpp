// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include "core/common/MessageCatalogue.h"
#include "fuzz/FuzzInput.h"

// Parses the input bytes as a message catalogue, then reads entries back, so damage left by
// parsing can surface.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wendmark::CatalogueLoad load = wendmark::ParseMessageCatalogue(FuzzBytes(data, size));
    // Both 0 and kSize itself are looked up.
    for (int i = 0; i <= wendmark::MessageCatalogue::kSize; ++i) {
        (void)load.catalogue[i].size();
    }
    return 0;
}
