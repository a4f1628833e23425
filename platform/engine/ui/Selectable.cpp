/*
 * Derives a selection state from the pointer flags and the interactable checks, and turns it into
 * a tint on the target graphic. The pointer events and `Update` all go through `ApplyTint`, which
 * either sets the tint at once or starts a fade that `Update` then advances.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at this object, so its own groups count too. The groups on one object are all checked
    // before a group that ignores its parents ends the climb.
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: disabled wins over the pointer flags. Pressed needs the pointer
    // to be over the object as well, so sliding off while holding shows Normal and sliding back
    // shows Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = graphic();
    if (!g || transition != Transition::ColorTint) return;
    Color target = normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            target = normalColor;
            break;
        case SelectionState::Highlighted:
            target = highlightedColor;
            break;
        case SelectionState::Pressed:
            target = pressedColor;
            break;
        case SelectionState::Disabled:
            target = disabledColor;
            break;
    }
    target = {target.r * colorMultiplier, target.g * colorMultiplier, target.b * colorMultiplier,
              target.a * colorMultiplier};
    // `Update` calls this every frame; without this test a running fade would restart each time
    // and never finish.
    if (target == toTint_ && !instant) return;
    toTint_ = target;
    if (instant || fadeDuration <= 0.f) {
        g->SetTint(target);
        fading_ = false;
        return;
    }
    // Starting from the tint shown now, not from the last state's colour, avoids a jump when the
    // state changes in mid-fade.
    fromTint_ = g->tint();
    fadeElapsed_ = 0.f;
    fading_ = true;
}

void Selectable::Update() {
    ApplyTint(false);  // interactable may have changed since the last frame
    if (!fading_) return;
    Graphic* g = graphic();
    if (!g) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    float t = Clamp01(fadeElapsed_ / fadeDuration);
    g->SetTint(Color::Lerp(fromTint_, toTint_, t));
    if (t >= 1.f) fading_ = false;
}

void Selectable::OnEnable() {
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // Cleared so that an old press or hover does not show when the component is enabled again.
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = graphic(); g && transition == Transition::ColorTint)
        g->SetTint(Color::White());
    // Kept equal to the tint just set, so the next comparison in `ApplyTint` starts from white.
    toTint_ = Color::White();
    fading_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint(false);
}

}  // namespace engine
