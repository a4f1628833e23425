#pragma once
// One event for an instrument: a note, a drum hit, a sung syllable or a sound effect.

#include <string>

namespace contentgen {

struct Note {
    double time = 0;        // seconds from the start of the beat's clip sequence
    double dur = 0.2;       // seconds held (a hit ignores it, a pad holds it)
    double midi = 60;       // pitch; fractional allowed
    double vel = 1;         // 0..1
    int piece = 0;          // drum lane, fx variant or syllable index
    double glideFrom = -1;  // previous pitch for a slide, or -1
    bool accent = false;    // the character opens its mouth on it
    std::string syllable;   // sung text ("la", "hey") for voices
};

}  // namespace contentgen
