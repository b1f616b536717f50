// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/startup/ConsoleRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/common/MessageCatalogue.h"
#include "core/common/Messages.h"
#include "core/common/Program.h"
#include "core/common/WindowSettingsFile.h"
#include "core/config/Settings.h"
#include "core/log/CsvExport.h"
#include "core/log/SessionLog.h"
#include "core/platform/Clock.h"
#include "core/platform/Console.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/ProgramFolder.h"
#include "core/platform/QuietMessageBoxes.h"
#include "core/platform/TextFile.h"
#include "core/startup/CommandLine.h"
#include "core/startup/StartupSteps.h"

namespace wendmark {
namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

bool WriteOut(QByteArrayView bytes) {
    return std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

// The log that `--csv` reads: the one named, as the shell gave it, or the
// configured one, found as every other run of the program finds it.
QString CsvLogPath(Program& program, const QStringList& operands) {
    if (!operands.isEmpty()) {
        return QFileInfo(operands.first()).absoluteFilePath();
    }
    // The settings have to be in the program before LogContextOf draws on it. A named log needs
    // neither load.
    LoadWindowSettings(program.windowFile());
    LoadProgramSettings(program);
    return SessionLog(LogContextOf(program)).Path();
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
    const RecordContext context{m, program.formats, program.timeSeparator};
    // Standard output is buffered, so a full disk may show up only at the flush. The reason is
    // taken from errno at once, before another call can change it.
    if (!WriteSessionsCsv(log, context, WriteOut) || std::fflush(stdout) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        WriteNote(FileErrorText(FileError{QStringLiteral("-"), kMsgFileCannotWrite, reason}, m));
        return kFailed;
    }
    // The rows read so far have already been written; the status tells the caller that they are
    // not the whole log.
    if (log.CutShort()) {
        WriteNote(FileErrorText(FileError{path, kMsgFileCutShortMeanwhile, {}}, m));
        return kFailed;
    }
    return 0;
}

}  // namespace

std::optional<int> RunConsoleCommand(int argc, char** argv) {
    const std::optional<ConsoleRequest> request =
        ConsoleCommandOf(CommandLineArguments(argc, argv));
    // Leaves before any application object exists, so the caller is free to create its own.
    if (!request) {
        return std::nullopt;
    }
    const QCoreApplication application(argc, argv);
    const SystemClock clock;
    const LocaleFormats formats;
    // Nothing of this run is a window: its boxes go to standard error.
    QuietMessageBoxes boxes(false);
    NoWindows windows;
    NoSound sounds;
    NoDialUpLinks links;
    const NoLinkCounters counters;
    Program program({clock, formats, boxes, windows, sounds, links, counters});
    program.programFolder = DetectProgramFolder();
    if (!LoadProgramCatalogue(program.programFolder, program.boxes, &program.messages)) {
        return kFailed;
    }
    program.timeSeparator = DetectTimeSeparator(program.formats, program.clock);
    // Checked only after the catalogue is loaded, since the usage text comes from it. "--csv a b"
    // has two operands where one is allowed, so it ends here with status 2 and no log is opened.
    if (request->misused) {
        WriteNote(program.messages[kMsgCsvUsage]);
        return kMisused;
    }
    return ExportCsv(program, request->operands);
}

}  // namespace wendmark
