// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 the Wendmark developers
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace wendmark::testing {

// Runs the checks as the user the test runs as; as root, who may write
// where others may not, in a child process that first becomes an ordinary
// user (`become` is false when it cannot), and fails the test when that
// child fails its checks.
inline void CheckAsOrdinaryUser(const std::function<bool()>& become,
                                const std::function<void()>& check) {
    if (::geteuid() != 0) {
        check();
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!become()) {
            ::_exit(2);
        }
        check();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace wendmark::testing
