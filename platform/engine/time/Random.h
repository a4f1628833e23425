#pragma once
// The one random source of the game. Seedable, so headless runs repeat exactly.
// Range(int a, int b) excludes b; Range(float a, float b) includes b.

#include <cstdint>

namespace engine {

class Random {
public:
    /// Reseeds the generator.
    static void InitState(uint64_t seed);
    /// Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in [a, b] (both ends reachable).
    static float Range(float a, float b);
    /// Uniform float in [0, 1].
    static float value();
    /// Raw 64-bit draw.
    static uint64_t Next();
};

}  // namespace engine
