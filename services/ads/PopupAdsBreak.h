#pragma once
// PopupAdsBreak: announces an interstitial during play. Each showing counts down from 3 (one
// step per second of game time, so it waits while the game is paused) and then asks for an
// AppLovin interstitial, unless the medium-rectangle popup is open, and closes itself either
// way. Shown by the stage's ad-break timer.

#include "framework/ui/BaseUI.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class GameObject;
}

class PopupAdsBreak : public BeatFramework::BaseUI {
public:
    /// The text part "txt_cooldown": the seconds left.
    engine::GameObject* txt_cooldown = nullptr;
    engine::TweenHandle tweenCoolDown;
    /// Seconds left in the countdown.
    int timeCoolDown = 0;

    void GetAllComponents() override;
    /// Starts the countdown afresh (a countdown still running is dropped).
    void OnEnable() override;

private:
    void OnCountdownDone();
};
