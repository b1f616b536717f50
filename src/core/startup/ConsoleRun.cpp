// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "startup/ConsoleRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/MessageCatalogue.h"
#include "common/Messages.h"
#include "common/Program.h"
#include "config/Settings.h"
#include "log/CsvExport.h"
#include "log/SessionLog.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/LocaleFormats.h"
#include "platform/ProgramFolder.h"
#include "platform/QuietMessageBoxes.h"
#include "platform/TextFile.h"
#include "startup/CommandLine.h"
#include "startup/StartupSteps.h"
#include "startup/WindowSettingsFile.h"

namespace wendmark {
namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

bool WriteOut(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) ==
               size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// The log that `--csv` reads: the one named, as the shell gave it, or the
// configured one, found as every other run of the program finds it.
QString CsvLogPath(Program& program, const QStringList& operands) {
    if (!operands.isEmpty()) {
        return QFileInfo(operands.first()).absoluteFilePath();
    }
    LoadWindowSettings(program);
    LoadProgramSettings(program);
    return SessionLog(program).Path();
}

int ExportCsv(Program& program, const QStringList& operands) {
    const MessageCatalogue& m = program.messages;
    const QString path = CsvLogPath(program, operands);
    LogText log;
    FileError error;
    if (!LogText::Load(path, &log, &error)) {
        WriteNote(FileErrorText(error, m));
        return kFailed;
    }
    const RecordContext context{m, *program.formats, program.timeSeparator};
    if (!WriteOut(SessionsCsv(ReadSessionRecords(log, context), m))) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        WriteNote(FileErrorText(FileError{QStringLiteral("-"), kMsgFileCannotWrite, reason}, m));
        return kFailed;
    }
    return 0;
}

}  // namespace

std::optional<int> RunConsoleCommand(int argc, char** argv) {
    const std::optional<ConsoleRequest> request =
        ConsoleCommandOf(CommandLineArguments(argc, argv));
    if (!request) {
        return std::nullopt;
    }
    const QCoreApplication application(argc, argv);
    const SystemClock clock;
    const LocaleFormats formats;
    // Nothing of this run is a window: its boxes go to standard error.
    QuietMessageBoxes boxes(false);
    Program program;
    program.programFolder = DetectProgramFolder();
    program.clock = &clock;
    program.formats = &formats;
    program.boxes = &boxes;
    if (!LoadProgramCatalogue(program)) {
        return kFailed;
    }
    DetectTimeSeparator(program);
    if (request->misused) {
        WriteNote(program.messages[kMsgCsvUsage]);
        return kMisused;
    }
    return ExportCsv(program, request->operands);
}

}  // namespace wendmark
