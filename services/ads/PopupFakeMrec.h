#pragma once
// PopupFakeMrec: the medium-rectangle frame without an ad. The same three-second countdown
// (game time) as the MREC popup, then its close button, which returns it to the screen pool.
// It asks the ad networks for nothing. It has no screen name: nothing in the game opens it.

#include "framework/ui/BaseUI.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class PopupFakeMrec : public BeatFramework::BaseUI {
public:
    engine::GameObject* txt_coolDown = nullptr;
    engine::Button* bt_close = nullptr;

    void GetAllComponents() override;
    void SetUIEvents() override;
    /// Each showing: the countdown text from 3 and no close button; 3 s later the other way
    /// round.
    void OnEnable() override;

private:
    engine::TweenHandle tweenCoolDown_;
};
