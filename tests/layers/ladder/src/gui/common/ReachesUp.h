// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// A shared widget that names a session window: the ladder check must refuse
// it, since common lies below session.
#include "gui/session/TimerWindow.h"
