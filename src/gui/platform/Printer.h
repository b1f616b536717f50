// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QPrinter>

#include <memory>

namespace wendmark {

// The printer the program prints on: the system's default printer, or the
// PDF file that the environment variable WENDMARK_PRINT_PDF names.
std::unique_ptr<QPrinter> OpenDefaultPrinter();

}  // namespace wendmark
