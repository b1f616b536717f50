// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include <cstddef>
#include <cstdint>

#include <QStringList>

#include "core/platform/Cp1252.h"
#include "core/startup/CommandLine.h"
#include "fuzz/FuzzInput.h"

namespace {

const QString kFolder = QStringLiteral("/home/user/wendmark");

// A program folder that holds a few files, found without regard to case
// as the real lookup finds them.
QString FindFakeFile(const QString& path) {
    static const QStringList files = {
        kFolder + QStringLiteral("/wendmark.cfg"), kFolder + QStringLiteral("/Wendmark.log"),
        kFolder + QStringLiteral("/work.cfg"), QStringLiteral("/tmp/other.log")};
    for (const QString& file : files) {
        if (file.compare(path, Qt::CaseInsensitive) == 0) {
            return file;
        }
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The arguments as the shell split them, one a line.
    const QStringList arguments =
        wendmark::DecodeWindows1252(FuzzBytes(data, size)).split(QLatin1Char('\n'));
    const wendmark::CommandLine line = wendmark::ParseCommandLine(arguments, kFolder, FindFakeFile);
    // Only files that exist are taken, and each in its own role.
    if ((!line.settingsFilePath.isEmpty() && FindFakeFile(line.settingsFilePath).isEmpty()) ||
        (!line.logFilePath.isEmpty() && !line.logFilePath.endsWith(QLatin1String(".log")))) {
        __builtin_trap();
    }
    return 0;
}
