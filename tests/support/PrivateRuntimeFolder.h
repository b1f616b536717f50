// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace wendmark::testing {

// A runtime folder of the test program's own, for the notes and sockets the
// code under test leaves there: without it they would land in the user's
// real runtime folder, or in /tmp/wendmark-UID shared with every other test
// program running beside this one. A test that needs another folder sets
// WENDMARK_RUNTIME_DIR itself.
class PrivateRuntimeFolder {
  public:
    PrivateRuntimeFolder() { qputenv("WENDMARK_RUNTIME_DIR", QFile::encodeName(folder_.path())); }

  private:
    QTemporaryDir folder_;
};

}  // namespace wendmark::testing
