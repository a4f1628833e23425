/*
 * Builds tweens that animate one property of a UI object. Each helper first refuses a null target
 * with a warning and an empty handle, then captures a Ref to the target in the callbacks and links
 * the tween to it. The callbacks test that Ref on every use, so a tick after the target is gone
 * writes nothing.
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
    // True tells the caller to give up; `what` only names the helper in the warning.
    if (target) return false;
    Log::Warning("UITweens::{} called with no target", what);
    return true;
}

}  // namespace

TweenHandle UITweens::Fade(const TweenDef& def, Graphic* target, float to) {
    if (Refuse(target, "Fade")) return {};
    Ref<Graphic> r(target);
    return Tweens::To(
               def, [r] { return r ? r->alpha() : 0.f; },
               [r](float v) {
                   if (r) r->SetAlpha(v);
               },
               to)
        .SetLink(target);
}

TweenHandle UITweens::Fade(const TweenDef& def, CanvasGroup* target, float to) {
    if (Refuse(target, "Fade")) return {};
    Ref<CanvasGroup> r(target);
    return Tweens::To(
               def, [r] { return r ? r->alpha : 0.f; },
               [r](float v) {
                   if (r) r->alpha = v;
               },
               to)
        .SetLink(target);
}

TweenHandle UITweens::ColorTo(const TweenDef& def, Graphic* target, Color to) {
    if (Refuse(target, "ColorTo")) return {};
    Ref<Graphic> r(target);
    return Tweens::ToColor(
               def, [r] { return r ? r->color : Color::White(); },
               [r](Color c) {
                   if (r) r->color = c;
               },
               to)
        .SetLink(target);
}

TweenHandle UITweens::FillAmount(const TweenDef& def, Image* target, float to) {
    if (Refuse(target, "FillAmount")) return {};
    Ref<Image> r(target);
    return Tweens::To(
               def, [r] { return r ? r->fillAmount : 0.f; },
               [r](float v) {
                   if (r) r->fillAmount = v;
               },
               to)
        .SetLink(target);
}

TweenHandle UITweens::AnchorPos(const TweenDef& def, RectTransform* target, Vec2 to) {
    if (Refuse(target, "AnchorPos")) return {};
    Ref<RectTransform> r(target);
    // The position travels as a Vec3 whose z is dropped again when it is written back.
    return Tweens::ToVec3(
               def, [r] { return r ? Vec3(r->anchoredPosition) : Vec3{}; },
               [r](Vec3 v) {
                   if (r) r->anchoredPosition = v.xy();
               },
               Vec3(to))
        .SetLink(target);
}

TweenHandle UITweens::PunchScale(const TweenDef& def, Transform* target, Vec3 punch, int vibrato,
                                 float elasticity) {
    if (Refuse(target, "PunchScale")) return {};
    Ref<Transform> r(target);
    // The scale at the moment of the call is the one the punch returns to, so call this while the
    // target stands at its resting scale.
    Vec3 rest = target->localScale();
    // At least one half wave, so a vibrato of 0 or less still gives a single swing.
    float halfWaves = static_cast<float>(std::max(1, vibrato));
    float back = Clamp01(elasticity);
    return Tweens::Float(def, 0.f, 1.f,
                         [r, rest, punch, halfWaves, back](float t) {
                             if (!r) return;
                             // Each half wave is one swing, and 1 - t shrinks them to nothing at
                             // the end. With vibrato 2 and elasticity 0.5, t = 0.25 gives k =
                             // 0.75, t = 0.75 gives -1 * 0.5 * 0.25 = -0.125, and t = 1 gives 0.
                             float wave = std::sin(t * halfWaves * kPi);
                             if (wave < 0.f) wave *= back;
                             float k = wave * (1.f - t);
                             r->SetLocalScale(rest + punch * k);
                         })
        .SetEase(Ease::Linear)
        .SetLink(target);
}

}  // namespace engine
