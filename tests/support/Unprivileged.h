#pragma once
// Runs checks the way a player's account meets the file system: in a child process that has
// no rights over folders it does not own (a root test process gives up its rights first).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace testsupport {

/// Runs `checks` in a child process without root's rights; the test fails unless the child
/// exits 0, which it does when `checks` returns true.
inline void RunUnprivileged(const std::function<bool()>& checks) {
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(2);
            std::exit(checks() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

/// A check inside RunUnprivileged: prints what failed to the error stream.
inline bool Check(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "check failed: %s\n", what);
    return holds;
}

}  // namespace testsupport
