// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/platform/Printer.h"

namespace wendmark {

// Builds a high-resolution QPrinter that the caller owns, with WENDMARK_PRINT_PDF read on each
// call.
std::unique_ptr<QPrinter> OpenDefaultPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString pdf = qEnvironmentVariable("WENDMARK_PRINT_PDF");
    if (!pdf.isEmpty()) {
        // Set explicitly, so a file name without a .pdf suffix still gives a PDF.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
    }
    return printer;
}

}  // namespace wendmark
