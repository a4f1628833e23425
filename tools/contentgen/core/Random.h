#pragma once
// Deterministic random numbers for the generator: every draw is seeded from a name (a beat
// id, a background type), so the same build writes the same bytes on every run and thread.

#include <cstdint>
#include <string_view>

namespace contentgen {

/// 64-bit FNV-1a hash of a text; the seed of everything drawn for that name.
constexpr uint64_t HashName(std::string_view text, uint64_t salt = 0) {
    uint64_t h = 0xcbf29ce484222325ull ^ (salt * 0x9E3779B97F4A7C15ull);
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

/// SplitMix64: small, fast and the same on every platform (no std distributions).
class Rng {
public:
    explicit constexpr Rng(uint64_t seed) : state(seed) {}
    Rng(std::string_view name, uint64_t salt) : state(HashName(name, salt)) {}

    constexpr uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform in [a, b).
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    /// Uniform integer in [a, b] (both included); returns a when b < a.
    int Int(int a, int b) {
        if (b <= a) return a;
        return a + static_cast<int>(Next() % static_cast<uint64_t>(b - a + 1));
    }
    /// True with probability p.
    bool Chance(double p) { return Uniform() < p; }
    /// Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t state;
};

}  // namespace contentgen
