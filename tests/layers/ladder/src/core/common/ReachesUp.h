// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A common file that names a start-up header: the ladder check must refuse
// it, since common lies below startup.
#include "core/startup/ProgramRun.h"
