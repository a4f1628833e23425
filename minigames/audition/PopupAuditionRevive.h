#pragma once
// PopupAuditionRevive: the one revive offer of an Audition run, after its first failed table
// step. A real-time countdown of GameConfig::TimeRevive seconds (it runs while the game is
// paused) and a ring that empties once per second; a rewarded video revives the run, and when the
// time is up the failure popup follows. The game is paused while it is shown. While a rewarded
// video asked for from the offer is on screen (the app has lost its focus to it) the countdown and
// the ring hold, and they go on where they stood when the video closes.

#include <cstdint>

#include "framework/config/GameConfig.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PopupAuditionRevive : public BeatFramework::BaseUI {
public:
    engine::Text* txt_cooldown = nullptr;    // "txt_cooldown": the seconds left
    engine::TweenHandle tweenCooldown;       // the countdown, 1 s steps of real time
    engine::Image* imgCircleFill = nullptr;  // "circleFill": the ring

    void GetAllComponents() override;
    void SetUIEvents() override;
    /// Each show: a fresh countdown from GameConfig::TimeRevive, the ring from full, and the
    /// pause.
    void OnEnable() override;
    /// Each hide: the countdown stops and the game goes on.
    void OnDisable() override;
    /// Holds the countdown while the video asked for by "bt_revive" has the focus.
    void OnApplicationFocus(bool hasFocus) override;

    /// The seconds the countdown shows.
    int Counter() const { return counter_; }
    /// The offer ran out: closes, shows the failure popup and logs the lost level.
    void Expire();

private:
    void OnRewardEarned(uint64_t showing);
    engine::TweenHandle ringFill_;
    int counter_ = 0;
    uint64_t showing_ = 0;  // counts the shows; a reward acts only on the showing it was asked in
    bool videoAsked_ = false;  // "bt_revive" asked for a video during this showing
    bool held_ = false;        // the countdown is held while that video has the focus
};
