#pragma once
// The five home-screen tracks (pleasant stereo loops of 20-40 s) and the framework's three
// sounds: the button click and the Audition arrow's success and failure.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentgen {

/// Home track n (1..5): "Audio/Music/bgmusic_<n>.wav" -> bytes.
std::map<std::string, std::vector<uint8_t>> MakeHomeTrack(int n);

/// "Audio/Sound/button_click.wav", "clickNodeSuccess.wav", "clickNodeFail.wav" -> bytes.
std::map<std::string, std::vector<uint8_t>> MakeUiSounds();

}  // namespace contentgen
