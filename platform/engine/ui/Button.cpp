#include "platform/engine/ui/Button.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/UITweens.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (clickPunch > 0.f) {
        // A punch in progress is ended at the resting scale, so repeated taps never drift.
        if (punch_.IsActive()) {
            punch_.Kill();
            transform()->SetLocalScale(restScale_);
        }
        restScale_ = transform()->localScale();
        punch_ = UITweens::PunchScale(
            {.clock = Clock::Real, .durationSeconds = punchDuration, .label = "buttonPunch"},
            transform(), restScale_ * clickPunch, 4);
    }
    onClick.Invoke();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    if (punch_.IsActive()) {
        punch_.Kill();
        transform()->SetLocalScale(restScale_);
    }
}

}  // namespace engine
