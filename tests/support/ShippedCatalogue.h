#pragma once

#include "common/MessageCatalogue.h"

// The catalogue that ships with the program, read from the source tree.
inline wendmark::MessageCatalogue ShippedCatalogue() {
    return wendmark::LoadMessageCatalogue(qEnvironmentVariable("WENDMARK_SOURCE_DIR") +
                                          QStringLiteral("/resources/wmk102.asc"))
        .catalogue;
}
