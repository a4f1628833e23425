#pragma once
// Programmer errors: an assert that stays on in every build (tests run optimised).
// A failed assert logs the condition and place and aborts.

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* file, int line, const char* msg);
}

#define ENGINE_ASSERT(cond, msg)                                                     \
    do {                                                                             \
        if (!(cond)) ::engine::detail::AssertFailed(#cond, __FILE__, __LINE__, msg); \
    } while (0)
