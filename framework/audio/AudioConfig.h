#pragma once
// The framework's sounds by key, with their template paths, and the mixer's decibel limits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BeatFramework {

enum class SoundID : int32_t {
    ClickButton = 0,
    BackgroundMusicHome_1 = 1,
    BackgroundMusicHome_2 = 2,
    BackgroundMusicHome_3 = 3,
    BackgroundMusicHome_4 = 4,
    BackgroundMusicHome_5 = 5,
    ClickNodeSuccess = 6,
    ClickNodeFail = 7,
};

class AudioConfig {
public:
    /// Every sound's template path, in loading order.
    static const std::vector<std::pair<SoundID, std::string>>& dictAudioPaths();
    /// The path of one sound; empty for a key outside the table.
    static std::string PathOf(SoundID id);

    static constexpr float MIN_MUSIC_VOLUME = -50.f;
    static constexpr float MAX_MUSIC_VOLUME = 0.f;
    static constexpr float MIN_SFX_VOLUME = -50.f;
    static constexpr float MAX_SFX_VOLUME = 0.f;
    static constexpr float VOLUME_OFF = -90.f;
};

}  // namespace BeatFramework
