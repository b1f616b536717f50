#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "startup/WindowSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wendmark::Program program;
    program.programFolder = FuzzFolder();
    program.messages.Set(7, QStringLiteral("Config"));
    program.messages.Set(8, QStringLiteral("File"));
    program.messages.Set(9, QStringLiteral("Log Viewer"));
    program.messages.Set(181, QStringLiteral("Watch"));
    WriteFuzzFile(QStringLiteral("wendmark.ini"), reinterpret_cast<const char*>(data), size);
    wendmark::LoadWindowSettings(program);
    // Whatever was read must be written back and read again the same way.
    wendmark::SaveWindowSettings(program);
    wendmark::Program again;
    again.programFolder = program.programFolder;
    again.messages = program.messages;
    wendmark::LoadWindowSettings(again);
    if (again.windows.mainLeft != program.windows.mainLeft ||
        again.windows.watchState != program.windows.watchState) {
        __builtin_trap();
    }
    return 0;
}
