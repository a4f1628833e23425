#pragma once
// Sound effects of the themes (whistle, wind, squeak, airhorn, ...), each rendered for one
// event; pitched ones take the event's note so they sit in the theme's key.

#include <string>
#include <vector>

#include "tools/contentgen/core/Random.h"
#include "tools/contentgen/synth/Note.h"

namespace contentgen::synth {

using FxFunction = std::vector<double> (*)(const Note&, Rng&);

/// The effect by name ("fx_whistle", ...); nullptr when unknown.
FxFunction FindFx(const std::string& name);

}  // namespace contentgen::synth
