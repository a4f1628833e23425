/*
 * Fades the object's image from opaque to clear each time the object is enabled and then
 * deactivates it, so that activating it again starts the next fade.
 */
#include "game/screens/LoadingOverlay.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"

void LoadingOverlay::OnEnable() {
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    engine::Ref<engine::Image> ref(image);
    fade_.Kill();
    // Real time keeps the fade running at time scale 0. InQuad clears slowly at first: halfway,
    // 0.175 s of the default 0.35, alpha is 1 - 0.5 * 0.5 = 0.75.
    fade_ = engine::Tweens::Float({.clock = engine::Clock::Real,
                                   .durationSeconds = duration,
                                   .label = "loadingOverlayFade"},
                                  1.f, 0.f,
                                  [ref](float a) {
                                      // The image may be gone while the tween still runs.
                                      if (!ref) return;
                                      engine::Color c = ref->color;
                                      c.a = a;
                                      ref->color = c;
                                  })
                .SetEase(engine::Ease::InQuad)
                .SetLink(this)
                .OnComplete([this] { gameObject()->SetActive(false); });
}

void LoadingOverlay::OnDisable() {
    fade_.Kill();
}
