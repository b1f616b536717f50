// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "core/log/LogContext.h"

#include "core/common/Program.h"

namespace wendmark {

// Binds references into the program's records, so the program must outlive the result. The
// initialisers follow the field order of LogContext, whose several QString references could be
// swapped without a compile error.
LogContext LogContextOf(const Program& program) {
    return LogContext{program.settings.LogFilePath,
                      program.programFolder,
                      program.messages,
                      program.formats,
                      program.timeSeparator,
                      program.settings.CurrencyName,
                      program.boxes,
                      program.session.startMoment};
}

}  // namespace wendmark
