#pragma once
// Copies of colours with some channels replaced. An argument outside its channel's range (0 to
// 255 for bytes, 0 to 1 for floats; NaN included) keeps the channel: -1 is the usual "keep".

#include <cstdint>

#include "platform/engine/core/Math.h"

namespace BeatFramework {

class OtherExtension {
public:
    static engine::Color32 ChangeMember(engine::Color32 c, int r = -1, int g = -1, int b = -1,
                                        int a = -1) {
        auto pick = [](int given, uint8_t current) {
            return given >= 0 && given <= 255 ? static_cast<uint8_t>(given) : current;
        };
        return {pick(r, c.r), pick(g, c.g), pick(b, c.b), pick(a, c.a)};
    }
    static engine::Color ChangeMember(engine::Color c, float r = -1.f, float g = -1.f,
                                      float b = -1.f, float a = -1.f) {
        // Written so that NaN, which fails every comparison, keeps the channel.
        auto pick = [](float given, float current) {
            return given >= 0.f && given <= 1.f ? given : current;
        };
        return {pick(r, c.r), pick(g, c.g), pick(b, c.b), pick(a, c.a)};
    }
};

}  // namespace BeatFramework
