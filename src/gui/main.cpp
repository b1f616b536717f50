// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#include "gui/startup/Startup.h"

int main(int argc, char** argv) {
    return wendmark::Main(argc, argv);
}
