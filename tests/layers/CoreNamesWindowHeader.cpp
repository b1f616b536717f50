// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// Compiled with the core library's include paths only: this must fail,
// because the windows are not the core's to know.
#include "gui/ui/MainWindow.h"
