// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <memory>

#include "core/common/Program.h"
#include "core/platform/Clock.h"
#include "core/platform/DesktopSound.h"
#include "core/platform/LinkCounters.h"
#include "core/platform/LocaleFormats.h"
#include "core/platform/Ras.h"
#include "core/platform/RegistryClient.h"

namespace wendmark {

// The system's services for one run of the program: the process entry owns
// them for as long as the run lasts and lends them to its Program record.
class SystemServices {
  public:
    // A program record on these services, its folder found. The message
    // boxes are the entry's own: a windowed run shows them, a quiet one may
    // not have a display. The services must outlive the record.
    Program MakeProgram(MessageBoxes& boxes);

  private:
    RegistryClient windowLookup_;
    SystemClock clock_;
    const LocaleFormats formats_;
    DesktopSound sounds_;
    const std::unique_ptr<DialUpLinks> links_ = OpenDialUpLinks();
    const KernelLinkCounters linkCounters_;
};

}  // namespace wendmark
