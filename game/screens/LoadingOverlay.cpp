/*
 * Runs the fade as a tween that lowers the image's alpha from 1 to 0 and then switches the object
 * off.
 */
#include "game/screens/LoadingOverlay.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Image.h"

void LoadingOverlay::OnEnable() {
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    engine::Ref<engine::Image> ref(image);
    // A fade left from an earlier showing would go on writing the alpha and could hide the overlay
    // too soon.
    fade_.Kill();
    fade_ = engine::Tweens::Float(1.f, 0.f, duration,
                                  [ref](float a) {
                                      if (!ref) return;
                                      engine::Color c = ref->color;
                                      c.a = a;
                                      ref->color = c;
                                  })
                .SetUpdate(true)
                .SetEase(engine::Ease::InQuad)
                .SetLink(this)
                .OnComplete([this] { gameObject()->SetActive(false); });
}

void LoadingOverlay::OnDisable() { fade_.Kill(); }
