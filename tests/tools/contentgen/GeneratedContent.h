/*
 * Resolves a path under a root fixed at build time and reads the whole file, folding a failed open
 * into an empty result that callers test for.
 */
#pragma once
// Reading the build's generated content folder in the content generator's tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace contentgen::testing {

inline std::filesystem::path GeneratedRoot() {
    return BEATMIX_GENERATED_CONTENT;
}

inline bool ReadBytes(const std::filesystem::path& p, std::vector<uint8_t>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// An absent file and a zero-byte one look alike here.
inline std::vector<uint8_t> Generated(const std::string& relPath) {
    std::vector<uint8_t> b;
    ReadBytes(GeneratedRoot() / relPath, b);
    return b;
}

}  // namespace contentgen::testing
