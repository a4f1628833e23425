/*
 * Moves a pooled ball along a spline by tweens over the curve parameter. StartMoveLoop runs a
 * first leg from the start marker to the curve's end, then MoveEndlessLoop chains full legs, each
 * starting the next when it completes; Step places the ball for the tween's value. A contact goes
 * to the level manager, which answers with Drop. Since balls are reused, OnEnable and
 * StartMoveLoop undo what an earlier ride or drop changed.
 */
#include "minigames/looper/BallLooperController.h"

#include <cmath>

#include "framework/core/GameMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/TransformExtension.h"
#include "minigames/looper/LooperMinigameController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/spline/SplineContainer.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"

using namespace BeatFramework;

namespace {

// The collider radius served remotely; a radius of 0 or less would let every level be won
// blind, so it reads as the compiled-in default (with an error line).
float ColliderRadius() {
    float radius =
        RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey::SizeColliderBallLoop);
    // Written so that a value that is not a number fails the test too and takes the default.
    if (radius > 0.f) return radius;
    const auto& entry =
        RemoteConfigMgr::dictKeysFirebaseConfig().at(FirebaseRemoteKey::SizeColliderBallLoop);
    const float fallback = static_cast<float>(std::get<double>(entry.defaultValue));
    engine::Log::Error("remote SizeColliderBallLoop {0} is not above 0; {1} is used", radius,
                       fallback);
    return fallback;
}

}  // namespace

void BallLooperController::Awake() {
    if (engine::Transform* t = transform()->Find("active")) goActive = t->gameObject();
    if (engine::Transform* t = transform()->Find("default")) goDefault = t->gameObject();
    mRigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>();
    mCollider2D = gameObject()->GetComponent<engine::CircleCollider2D>();
    // Set once, as it has no effect while OnEnable keeps the body kinematic; it acts after Drop
    // lets the body go.
    if (mRigidbody2D) mRigidbody2D->SetGravityScale(kDropGravityScale);
    if (!mRigidbody2D || !mCollider2D)
        engine::Log::Error("ball '{0}' needs a Rigidbody2D and a CircleCollider2D",
                           gameObject()->name());
}

void BallLooperController::OnEnable() {
    if (goActive) goActive->SetActive(false);
    if (goDefault) goDefault->SetActive(true);
    if (mRigidbody2D) mRigidbody2D->SetIsKinematic(true);
    if (mCollider2D) mCollider2D->SetRadius(ColliderRadius());
}

void BallLooperController::OnDisable() {
    // A timer left running would act on the ball's next ride: an old drop timer could take it back
    // to the pool in mid-lap.
    tweenLooper.Kill();
    tweenAutoDespawn.Kill();
}

void BallLooperController::OnTriggerEnter2D(engine::Collider2D*) {
    // There is no filter on what was touched. When two balls meet both may report it, and
    // LevelFailed ignores the second report.
    if (GameMgr* g = GameMgr::instance; g && g->miniGameLooper) g->miniGameLooper->LevelFailed();
}

void BallLooperController::SetColorBall(engine::Color targetColor) {
    if (engine::Transform* def = TransformExtension::FindTransformRecursive(transform(), "default"))
        if (auto* sprite = def->gameObject()->GetComponent<engine::SpriteRenderer>())
            sprite->color = targetColor;
    if (goActive)
        if (auto* particles = goActive->GetComponent<engine::ParticleSystem>())
            particles->startColor = targetColor;
    for (auto& p : particleApplyColor)
        if (p) p->startColor = targetColor;
    for (auto& s : spritesApplyColor)
        if (s) s->color = targetColor;
}

void BallLooperController::StartMoveLoop(engine::GameObject* _goOrbit, float _timeLoop,
                                         BallLoopType _loopType) {
    targetOrbitSpline = _goOrbit ? _goOrbit->GetComponent<engine::SplineContainer>() : nullptr;
    const float scale =
        RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey::ScaleTimeLoopOrbit);
    timeMoveLoop = scale * _timeLoop;
    loopType = _loopType;
    if (!targetOrbitSpline || !engine::Time::IsRepeatablePeriod(timeMoveLoop)) {
        // A lap shorter than a frame would run leg after leg in every frame, for ever.
        engine::Log::Error("ball '{0}': {1}; it does not ride", gameObject()->name(),
                           targetOrbitSpline
                               ? "a lap time of " + std::to_string(timeMoveLoop) + " s"
                               : std::string("the orbit has no SplineContainer"));
        return;
    }
    lastPosBall = transform()->position();
    const float t0 = FindPercentPointStartInOrbit(targetOrbitSpline.get());
    // The first leg is cut to the part of the curve that is left, so the rate is the same as on
    // later legs: with t0 at 0.25 and a 4 s lap it runs 3 s.
    tweenLooper.Kill();
    tweenLooper =
        engine::Tweens::Float({.clock = engine::Clock::Game,
                               .durationSeconds = static_cast<double>((1.f - t0) * timeMoveLoop),
                               .label = "ballOrbit"},
                              t0, 1.f, [this](float t) { Step(t); })
            .SetEase(engine::Ease::Linear)
            .SetLink(this)
            .OnComplete([this] {
                // The ball is now at 1, so a Yoyo ball has to run back next, while a Restart ball
                // starts again at 0.
                isMoveBack = loopType == BallLoopType::Yoyo;
                MoveEndlessLoop();
            });
    // Drop switches the collider off and OnEnable leaves it off; without this line a reused ball
    // would ride but could not fail the level.
    if (mCollider2D) mCollider2D->SetEnabled(true);
}

float BallLooperController::FindPercentPointStartInOrbit(
    const engine::SplineContainer* splineOrbit) {
    if (!splineOrbit) return 0.f;
    engine::Transform* marker = splineOrbit->transform()->Find("pointStart");
    if (!marker) return 0.f;
    const engine::Vec3 p = marker->position();
    float best = 2147483648.f;
    float result = 0.f;
    // The samples stop at 0.99, which keeps the first leg above zero length: at the shortest it
    // lasts a hundredth of a lap. On equal distances the smaller parameter wins.
    for (int i = 0; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.f;
        const float d = engine::Vec3::Distance(splineOrbit->EvaluatePosition(t), p);
        if (d < best) {
            best = d;
            result = t;
        }
    }
    return result;
}

void BallLooperController::MoveEndlessLoop() {
    const float from = isMoveBack ? 1.f : 0.f;
    tweenLooper = engine::Tweens::Float({.clock = engine::Clock::Game,
                                         .durationSeconds = static_cast<double>(timeMoveLoop),
                                         .label = "ballOrbit"},
                                        from, 1.f - from, [this](float t) { Step(t); })
                      .SetEase(engine::Ease::Linear)
                      .SetLink(this)
                      .OnComplete([this] { MoveEndlessLoop(); });
    // Turned over after this leg was built, for the next call: a Yoyo ball runs 1 to 0, then 0 to
    // 1, a Restart ball 0 to 1 each time.
    isMoveBack = loopType == BallLoopType::Yoyo ? !isMoveBack : false;
}

void BallLooperController::Step(float t) {
    if (!targetOrbitSpline) return;
    const engine::Vec3 position = targetOrbitSpline->EvaluatePosition(t);
    transform()->SetPosition(position);
    if (isRotateToOrbit) {
        const engine::Vec3 d = position - lastPosBall;
        // A step without movement keeps the old angle. The 90 is taken off because the ball's up
        // axis leads: moving right, (1, 0), gives -90 degrees, moving up, (0, 1), gives 0.
        if (d.x != 0.f || d.y != 0.f)
            transform()->SetRotation(std::atan2(d.y, d.x) * 57.2957795f - 90.f);
        lastPosBall = position;
    }
}

void BallLooperController::ActiveEffect() {
    if (goActive) goActive->SetActive(true);
    if (goDefault) goDefault->SetActive(false);
}

void BallLooperController::Drop() {
    // The leg has to stop first, or Step would go on setting the position against the fall.
    tweenLooper.Kill();
    if (mCollider2D) mCollider2D->SetEnabled(false);
    if (mRigidbody2D) {
        mRigidbody2D->SetIsKinematic(false);
        const float r = engine::Random::Range(-2.f, 2.f);
        // The sideways speed lies between -3 and 3 (r = -1 gives -1.5), and the upward 1.5 makes
        // the ball hop before it falls.
        mRigidbody2D->SetVelocity({r * 1.5f, 1.5f});
    }
    tweenAutoDespawn.Kill();
    tweenAutoDespawn =
        engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                     .periodSeconds = kDropDespawnSeconds,
                                     .label = "dropDespawn"},
                                    [this] { SimplePool::Despawn(gameObject(), false); })
            .SetLink(this);
}
