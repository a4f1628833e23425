#pragma once
// BallLooperController: a Looper ball. Taken from the pool for every launch, it rides an
// orbit's curve lap after lap at a constant rate in the curve's parameter, tinted in its
// orbit's colour; any contact of its collider fails the level. It shows its victory look when
// the level is won and falls (back to the pool 3 s later) when the level is lost.
//
// The template carries the component, a Rigidbody2D, a trigger CircleCollider2D and the
// children "active" (victory look) and "default" (normal look, with a sprite).

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SplineContainer;
class SpriteRenderer;
}  // namespace engine

/// How a ball runs its laps: `Restart` every lap from 0 to 1 (a closed orbit), `Yoyo` back
/// and forth (1 to 0, then 0 to 1).
enum class BallLoopType : int32_t { Restart = 0, Yoyo = 1 };

class BallLooperController : public engine::Component {
public:
    /// Gravity scale of a dropped ball.
    static constexpr float kDropGravityScale = 2.f;
    /// Seconds of game time from a drop to the return to the pool.
    static constexpr float kDropDespawnSeconds = 3.f;

    engine::Ref<engine::SplineContainer> targetOrbitSpline;
    /// Seconds of game time per full lap (the remote lap scale applied).
    float timeMoveLoop = 1.f;
    BallLoopType loopType = BallLoopType::Restart;
    engine::TweenHandle tweenLooper;
    /// The next endless leg runs from 1 down to 0.
    bool isMoveBack = false;
    engine::Ref<engine::GameObject> goActive;
    engine::Ref<engine::GameObject> goDefault;
    engine::TweenHandle tweenAutoDespawn;
    engine::Ref<engine::Rigidbody2D> mRigidbody2D;
    engine::Ref<engine::CircleCollider2D> mCollider2D;
    /// Set in the template: given the ball colour as start colour.
    std::vector<engine::Ref<engine::ParticleSystem>> particleApplyColor;
    /// Set in the template: tinted with the ball colour.
    std::vector<engine::Ref<engine::SpriteRenderer>> spritesApplyColor;
    /// Set in the template: the ball turns its up direction along its motion.
    bool isRotateToOrbit = false;
    engine::Vec3 lastPosBall{};

    void Awake() override;
    /// Normal look, kinematic body, collider radius from the remote setting.
    void OnEnable() override;
    /// Stops the running leg and the drop timer.
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// Tints the ball's sprites (and particles) in `targetColor`.
    void SetColorBall(engine::Color targetColor);
    /// Starts riding the curve of `_goOrbit` with `_timeLoop` seconds per lap (times the remote
    /// lap scale) from the point nearest the orbit's start marker. A lap of 0 or less (or an
    /// orbit without a curve) is refused with an error line and the ball stays put.
    void StartMoveLoop(engine::GameObject* _goOrbit, float _timeLoop, BallLoopType _loopType);
    /// The curve parameter (a multiple of 0.01 in [0, 0.99]) nearest the orbit's start marker.
    static float FindPercentPointStartInOrbit(const engine::SplineContainer* splineOrbit);
    /// Starts the next full leg; runs again at the end of each leg.
    void MoveEndlessLoop();
    /// Victory look; the ball keeps riding.
    void ActiveEffect();
    /// Stops riding and falls; back to the pool 3 s of game time later.
    void Drop();

private:
    void Step(float t);
};
