#include <cstddef>
#include <cstdint>

#include "config/Settings.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wendmark::MessageCatalogue messages;
    messages.Set(10, QStringLiteral("Wendmark"));
    int number = 0;
    for (int key : {31,  32, 33, 164, 34, 35,  36,  38,  40,  41,  42,  43,
                    211, 46, 48, 49,  19, 170, 183, 186, 177, 179, 249, 266}) {
        messages.Set(key, QStringLiteral("Key%1").arg(++number));
    }
    const wendmark::SettingsContext context{messages, QStringLiteral(":"), FuzzFolder()};
    const QString path =
        WriteFuzzFile(QStringLiteral("fuzz.cfg"), reinterpret_cast<const char*>(data), size);
    wendmark::SettingsRecord settings;
    wendmark::LoadSettings(settings, path, context);
    wendmark::WriteSettingsFile(settings, path, context);
    wendmark::SettingsRecord again;
    wendmark::LoadSettings(again, path, context);
    return 0;
}
