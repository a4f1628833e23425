/*
 * Keeps the one table that pairs each sound key with its template path, and looks paths up in it.
 */
#include "framework/audio/AudioConfig.h"

namespace BeatFramework {

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::pair<SoundID, std::string>>& AudioConfig::dictAudioPaths() {
    static const std::vector<std::pair<SoundID, std::string>> paths = {
        {SoundID::ClickButton, "Sound/button_click"},
        {SoundID::ClickNodeSuccess, "Sound/clickNodeSuccess"},
        {SoundID::ClickNodeFail, "Sound/clickNodeFail"},
        {SoundID::BackgroundMusicHome_1, "Music/bgmusic_1"},
        {SoundID::BackgroundMusicHome_2, "Music/bgmusic_2"},
        {SoundID::BackgroundMusicHome_3, "Music/bgmusic_3"},
        {SoundID::BackgroundMusicHome_4, "Music/bgmusic_4"},
        {SoundID::BackgroundMusicHome_5, "Music/bgmusic_5"},
    };
    return paths;
}

std::string AudioConfig::PathOf(SoundID id) {
    // A linear search is enough for eight entries, and the vector keeps the loading order that a
    // map sorted by key would lose.
    for (const auto& [key, path] : dictAudioPaths())
        if (key == id) return path;
    return {};
}

}  // namespace BeatFramework
