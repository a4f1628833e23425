#pragma once
// UI tween helpers on the engine's tweens. Every tween is linked to its target, so it ends
// quietly when the target is freed; like every tween it runs on the clock its definition names.

#include "platform/engine/core/Math.h"
#include "platform/engine/time/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

class UITweens {
public:
    /// Animates the alpha of an Image or a Text (its colour's alpha) to `to`.
    static TweenHandle Fade(const TweenDef& def, Graphic* target, float to);
    /// Animates a canvas group's alpha to `to`.
    static TweenHandle Fade(const TweenDef& def, CanvasGroup* target, float to);
    /// Animates a graphic's colour to `to`.
    static TweenHandle ColorTo(const TweenDef& def, Graphic* target, Color to);
    /// Animates an image's fill amount to `to` (clamped to 0..1 when drawn).
    static TweenHandle FillAmount(const TweenDef& def, Image* target, float to);
    /// Moves a UI element's anchored position to `to` (canvas units).
    static TweenHandle AnchorPos(const TweenDef& def, RectTransform* target, Vec2 to);
    /// Punches the scale by `punch` and back: `vibrato` swings, the backward ones scaled by
    /// `elasticity` (0..1); the scale ends exactly where it started.
    static TweenHandle PunchScale(const TweenDef& def, Transform* target, Vec3 punch,
                                  int vibrato = 10, float elasticity = 1.f);
};

}  // namespace engine
