#pragma once
// Button: runs its onClick listeners when a press is released on it (the event system's
// click) while it is interactable. With `clickPunch` above 0 the button's scale punches by
// that fraction on each click (real time, so it also plays while the game is paused).

#include "platform/engine/core/Math.h"
#include "platform/engine/time/Tween.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    /// Scale punch on click as a fraction of the scale (0: none).
    float clickPunch = 0.f;
    /// Duration of the punch, seconds of real time.
    float punchDuration = 0.2f;

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

private:
    TweenHandle punch_;
    Vec3 restScale_{1.f, 1.f, 1.f};
};

}  // namespace engine
