#pragma once
// GameConfig: the compiled-in constants of the game, used at their use sites by name.

#include <array>
#include <string>

#include "platform/engine/core/Math.h"

namespace BeatFramework {

class GameConfig {
public:
    static constexpr bool IS_REALEASE = true;
    static constexpr int GAME_VERSION_CODE = 110;
    /// Seconds a toast stays shown (real time).
    static constexpr float TIME_HIDE_POPUP_TEXT = 3.0f;
    static constexpr float PARA_QUALITY_HIGH = 1.2f;
    static constexpr float PARA_QUALITY_MEDIUM = 1.0f;
    static constexpr float PARA_QUALITY_LOW = 0.8f;
    static constexpr bool IsRenderInsideSafeArea = true;
    /// Seconds from start-up to the home screen (game time).
    static constexpr float DelayEnterGame = 1.9f;
    static constexpr bool IsOffAds = false;
    static constexpr bool IsUnlockAll = false;
    static constexpr bool OffTriggerBallLooper = false;
    /// Fewest beats of a random autoplay arrangement.
    static constexpr int MinBeatPlayRandom = 4;
    /// Seconds of the ad-break countdown.
    static constexpr int TimeCoolDownAdsBreak = 3;
    static constexpr float DeltaTimeReduceEndlessMode = 0.035f;
    static constexpr int MaxStepIncreaseNode = 2;
    /// Seconds of the revive countdown.
    static constexpr int TimeRevive = 5;
    static constexpr int MaxWrongNodeEndlessMode = 1;
    /// Beat slots of the Clicker game.
    static constexpr int MaxBeatMiniGameClick = 5;

    /// The reference resolution of the layouts.
    static inline const engine::Vec2 OriginScreenResolution{1080.f, 2520.f};
    /// Neighbour order of the pixel-colour search.
    static inline const std::array<engine::Vec2Int, 8> IndexsAroundTile{
        {{-1, 1}, {-1, 0}, {-1, -1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {0, 1}}};
    /// The grey of a slot's placeholder when it is not highlighted.
    static inline const engine::Color COLOR_DEFAULTGUY_OFF =
        engine::Color::FromBytes(175, 175, 175, 255);
    /// The ball palette of the Looper game.
    static inline const std::array<engine::Color, 7> ColorsBallLooper{
        {engine::Color::FromBytes(0, 85, 255), engine::Color::FromBytes(0, 169, 159),
         engine::Color::FromBytes(39, 191, 0), engine::Color::FromBytes(190, 126, 0),
         engine::Color::FromBytes(255, 42, 0), engine::Color::FromBytes(210, 0, 160),
         engine::Color::FromBytes(155, 0, 255)}};

    /// The app's page in the store: the store's app-details address and the application id
    /// (a setting: BEATMIX_APP_ID).
    static std::string StorePageUrl();
    /// Opens the app's page in the store.
    static void OpenRateGame();
};

}  // namespace BeatFramework
