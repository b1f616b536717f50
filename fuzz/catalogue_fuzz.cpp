#include <cstddef>
#include <cstdint>

#include "common/MessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const wendmark::CatalogueLoad load = wendmark::ParseMessageCatalogue(bytes);
    for (int i = 0; i <= wendmark::MessageCatalogue::kSize; ++i) {
        (void)load.catalogue[i].size();
    }
    return 0;
}
