// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
// The floor: a bare C++ program that appends and syncs one line.
#include "BareAppend.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    return AppendLogInLine(argv[1]) ? 0 : 1;
}
