#pragma once

#include <QPrinter>

#include <memory>

namespace wendmark {

// The printer the program prints on: the system's default printer, or the
// PDF file that the environment variable WENDMARK_PRINT_PDF names.
std::unique_ptr<QPrinter> OpenDefaultPrinter();

}  // namespace wendmark
