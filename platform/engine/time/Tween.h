#pragma once
// Tweens and timers.
//
// A tween animates a value over a duration on the clock its definition names (game time,
// which stands still at time scale 0, or real time), optionally repeating. A timer is a tween
// without a value:
//   Tweens::DelayedCall({.clock = Clock::Game, .periodSeconds = p, .label = "beatLoop"}, fn)
//       .SetLoops(-1)
// calls fn at start + k x p for k = 1, 2 ... without drift, however the frames fall. While a
// callback runs, Time::time() is its due time, so what it schedules (audio, new timers) lands
// exactly on the grid. The clock is chosen once, at creation; nothing changes it later.
//
// Tweens advance at step 9 of the frame, in creation order. A tween created during that pass
// (inside another tween's callback) starts at the current event time and is advanced in the
// same pass. A tween may be killed from inside its own callback. A tween linked to an object
// ends quietly when the object is freed. A callback that throws is logged with the tween's
// label and which callback it was; the tween goes on.
//
// No tween can fill a frame: a repeating one runs at most 16 of its due passes in one frame
// and skips the rest of a longer backlog (logged once; it stays on its grid), and a chain of
// tweens each started by the end of the one before goes at most 16 deep in one pass before
// the next one waits for the next frame. Neither cap is reached at a period of
// Time::kMinPeriodSeconds or more in a frame of 0.1 s or less.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Required.h"
#include "platform/engine/time/Clock.h"

namespace engine {

class Object;
class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    Flash
};

/// Applies an easing curve to t in [0, 1].
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

/// A tween: a value animated over `durationSeconds` of `clock`.
///
///   Tweens::Float({.clock = Clock::Real, .durationSeconds = 0.3, .label = "curtainFade"},
///                 1.f, 0.f, setAlpha)
struct TweenDef {
    Required<Clock> clock;
    /// Length of one pass, seconds of `clock`.
    double durationSeconds = 0.0;
    /// Names the tween in its log lines (a failing callback); copied. Not null.
    Required<const char*> label;
};

namespace detail {
struct TweenData;
}

/// Handle to a tween. Every operation on a finished or killed tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenData> d) : data_(std::move(d)) {}

    /// True until the tween completed or was killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Stops the tween; with `complete`, jumps to its end value and runs its completion first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Time elapsed in the tween, seconds of its clock (delay excluded; all loops).
    double Elapsed() const;
    /// Loops completed so far.
    int CompletedLoops() const;

    /// Number of passes; -1 repeats without end. A repeating tween shorter than
    /// Time::kMinPeriodSeconds (or not a number) is refused: it is killed and an error is logged.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetEase(Ease ease);
    /// Waits before the first pass, seconds of its clock.
    TweenHandle& SetDelay(double seconds);
    /// Ends the tween quietly when `target` is freed; Tweens::Kill(target) finds it.
    TweenHandle& SetLink(const Object* target);
    /// Called every frame the tween advances, after its value was applied.
    TweenHandle& OnUpdate(std::function<void()> fn);
    /// Called at the end of every pass (before OnComplete on the last).
    TweenHandle& OnStepComplete(std::function<void()> fn);
    /// Called once after the last pass.
    TweenHandle& OnComplete(std::function<void()> fn);
    /// Called when the tween is killed (not when it completes).
    TweenHandle& OnKill(std::function<void()> fn);

    bool operator==(const TweenHandle& o) const { return data_ == o.data_; }
    explicit operator bool() const { return IsActive(); }

private:
    std::shared_ptr<detail::TweenData> data_;
};

class Tweens {
public:
    /// Calls `fn` once `def.periodSeconds` of `def.clock` have passed (0 or less: at the next
    /// tween pass). With SetLoops(-1) it repeats every `def.periodSeconds` without drift.
    static TweenHandle DelayedCall(const TimerDef& def, std::function<void()> fn);
    /// Animates a float from `from` to `to`; `setter` receives every value.
    static TweenHandle Float(const TweenDef& def, float from, float to,
                             std::function<void(float)> setter);
    /// Animates from the getter's value (read when the tween starts) to `to`.
    static TweenHandle To(const TweenDef& def, std::function<float()> getter,
                          std::function<void(float)> setter, float to);
    static TweenHandle ToVec3(const TweenDef& def, std::function<Vec3()> getter,
                              std::function<void(Vec3)> setter, Vec3 to);
    static TweenHandle ToColor(const TweenDef& def, std::function<Color()> getter,
                               std::function<void(Color)> setter, Color to);
    /// Moves a transform's world position.
    static TweenHandle Move(const TweenDef& def, Transform* t, Vec3 to);
    static TweenHandle LocalMove(const TweenDef& def, Transform* t, Vec3 to);
    static TweenHandle Scale(const TweenDef& def, Transform* t, Vec3 to);
    static TweenHandle Rotate(const TweenDef& def, Transform* t, float toDegrees);

    /// Kills every tween linked to `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Step 9 of the frame: advances every tween.
    static void Tick();
    /// Active tweens.
    static size_t Count();
    static void Clear();
};

}  // namespace engine
