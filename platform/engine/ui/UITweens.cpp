/*
 * Builds each UI tween from a getter, a setter and an end value, and links it to its target. The
 * getter and setter hold a Ref, not the raw pointer, and check it on each call. PunchScale
 * differs: it tweens a plain 0 to 1 progress and computes the scale from it. A null target logs a
 * warning and gives back an empty handle.
 */
#include "platform/engine/ui/UITweens.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"

namespace engine {
namespace {

// Every helper reaches its target through a handle: a freed target ends the tween quietly.
template <class T>
bool Refuse(T* target, const char* what) {
    if (target) return false;
    Log::Warning("UITweens::{} called with no target", what);
    return true;
}

}  // namespace

TweenHandle UITweens::Fade(Graphic* target, float to, double duration) {
    if (Refuse(target, "Fade")) return {};
    Ref<Graphic> r(target);
    // The 0 is just a stand-by result for a target that is gone; the setter then writes nothing.
    return Tweens::To([r] { return r ? r->alpha() : 0.f; },
                      [r](float v) {
                          if (r) r->SetAlpha(v);
                      },
                      to, duration)
        .SetLink(target);
}

TweenHandle UITweens::Fade(CanvasGroup* target, float to, double duration) {
    if (Refuse(target, "Fade")) return {};
    Ref<CanvasGroup> r(target);
    return Tweens::To([r] { return r ? r->alpha : 0.f; },
                      [r](float v) {
                          if (r) r->alpha = v;
                      },
                      to, duration)
        .SetLink(target);
}

TweenHandle UITweens::ColorTo(Graphic* target, Color to, double duration) {
    if (Refuse(target, "ColorTo")) return {};
    Ref<Graphic> r(target);
    return Tweens::ToColor([r] { return r ? r->color : Color::White(); },
                           [r](Color c) {
                               if (r) r->color = c;
                           },
                           to, duration)
        .SetLink(target);
}

TweenHandle UITweens::FillAmount(Image* target, float to, double duration) {
    if (Refuse(target, "FillAmount")) return {};
    Ref<Image> r(target);
    return Tweens::To([r] { return r ? r->fillAmount : 0.f; },
                      [r](float v) {
                          if (r) r->fillAmount = v;
                      },
                      to, duration)
        .SetLink(target);
}

TweenHandle UITweens::AnchorPos(RectTransform* target, Vec2 to, double duration) {
    if (Refuse(target, "AnchorPos")) return {};
    Ref<RectTransform> r(target);
    // The position travels as a Vec3 to use the vector tween; the setter drops z again.
    return Tweens::ToVec3([r] { return r ? Vec3(r->anchoredPosition) : Vec3{}; },
                          [r](Vec3 v) {
                              if (r) r->anchoredPosition = v.xy();
                          },
                          Vec3(to), duration)
        .SetLink(target);
}

// The scale follows a sine of `vibrato` half waves that fades linearly. With vibrato 10 and
// elasticity 0.5, t = 0.05 gives sin(0.5 pi) = 1 and k = 0.95; t = 0.15 gives -1, halved to -0.5,
// and k = -0.425. At t = 1 the fade factor is 0, which leaves exactly `rest`.
TweenHandle UITweens::PunchScale(Transform* target, Vec3 punch, double duration, int vibrato,
                                 float elasticity) {
    if (Refuse(target, "PunchScale")) return {};
    Ref<Transform> r(target);
    // Read once, at the call: this is the scale the punch swings around and ends on, so call it
    // while the transform has its resting scale.
    Vec3 rest = target->localScale();
    // At least one half wave, so a vibrato of zero or less still gives a single outward swing.
    float halfWaves = static_cast<float>(std::max(1, vibrato));
    float back = Clamp01(elasticity);
    return Tweens::Float(0.f, 1.f, duration,
                         [r, rest, punch, halfWaves, back](float t) {
                             if (!r) return;
                             float wave = std::sin(t * halfWaves * kPi);
                             if (wave < 0.f) wave *= back;
                             float k = wave * (1.f - t);
                             r->SetLocalScale(rest + punch * k);
                         })
        .SetEase(Ease::Linear)
        .SetLink(target);
}

}  // namespace engine
