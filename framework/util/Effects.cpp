/*
 * Runs timed effects that start on activation and end by returning their object to SimplePool or
 * switching it off. Spawning activates an object, OnEnable starts its wait or flight, and
 * OnDisable kills the tween so that a reused instance starts afresh. MySpawnParticle differs: Play
 * starts its routine, which spawns pooled particles at random points. UltilEffect counts a number
 * up in a text through a routine run on GameMgr. RegisterEffectTypes makes the components and
 * their fields known to the TypeRegistry.
 */
#include "framework/util/Effects.h"

#include <algorithm>
#include <cmath>

#include <fmt/args.h>
#include <fmt/format.h>

#include "framework/core/GameMgr.h"
#include "framework/ui/SimplePool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMesh.h"

namespace BeatFramework {
namespace {

// The clock a template's `ignoreTimescale` field asks for.
engine::Clock ClockOf(bool ignoreTimescale) {
    return ignoreTimescale ? engine::Clock::Real : engine::Clock::Game;
}

std::string FormatNumber(const std::string& format, long long value) {
    // The format is known only at run time, so a bad one throws here instead of failing to
    // compile; the plain digits are shown then. "{0} pts" with 250 gives "250 pts".
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        args.push_back(value);
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        engine::Log::Warning("count text '{}' is not a format: {}", format, e.what());
        return std::to_string(value);
    }
}

}  // namespace

// --- MyParticle ---

void MyParticle::Awake() {
    m_particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void MyParticle::OnEnable() {
    // Without a particle system the lifetime is 0, so the wait below has no length.
    float life = m_particle ? m_particle->startLifetime.constant() : 0.f;
    // The object and the time are passed as parameters, not captured. A coroutine copies its
    // parameters into its own frame, while captures would die with this temporary lambda before
    // the wait ends.
    StartCoroutine(
        [](engine::GameObject* go, float seconds) -> engine::Routine {
            co_await engine::WaitForSeconds(engine::Clock::Game, seconds);
            SimplePool::Despawn(go, false);
        }(gameObject(), life),
        "MyParticle");
    float speed = engine::Random::Range(minSpeed, maxSpeed);
    // Forward is the object's own z axis in its 3D orientation. The screen shows x and y, so
    // a particle lying in the screen's plane flies straight into depth and seems to stand; a
    // template tilts its particle to fly across the screen (-90 degrees about x makes forward
    // the particle's up), and its 2D angle, given by whoever spawns it, aims it in the plane.
    engine::Vec3 target = transform()->position() + transform()->forward() * 10.f;
    // The target is 10 units off, so speed 2 takes 5 seconds. The despawn above does not wait for
    // arrival: with a lifetime of 3 seconds that particle covers 6 units. A speed of 0 or less
    // gives duration 0 and avoids the division.
    double duration = speed > 0 ? 10.0 / speed : 0.0;
    move_ = engine::Tweens::Move(
                {.clock = engine::Clock::Game, .durationSeconds = duration, .label = "MyParticle"},
                transform(), target)
                .SetEase(engine::Ease::Linear);
}

void MyParticle::OnDisable() {
    // A move left running would drag the instance towards its old target after the pool hands it
    // out again.
    move_.Kill();
}

// --- MySpawnParticle ---

void MySpawnParticle::Awake() {
    // The first child serves as a movable marker: SpawnOnce shifts it and reads back its world
    // position and rotation.
    trSpawnPoint = transform()->GetChild(0);
    m_particle = gameObject()->GetComponent<engine::ParticleSystem>();
}

void MySpawnParticle::Play(float delaySpawn) {
    isPlaying = true;
    // The earlier routine is stopped first, so a second Play replaces the emission instead of
    // doubling it.
    if (corouSpawn) StopCoroutine(corouSpawn);
    corouSpawn = StartCoroutine(ieSpawn(delaySpawn), "ieSpawn");
}

void MySpawnParticle::Stop() {
    if (!corouSpawn) return;
    StopCoroutine(corouSpawn);
    corouSpawn = {};
    isPlaying = false;
}

void MySpawnParticle::OnDisable() {
    isPlaying = false;
}

void MySpawnParticle::SpawnOnce() {
    if (!particlePrefab || !trSpawnPoint) return;
    // With no particle system on this object the radius is 0 and particles appear at the emitter's
    // own origin.
    float radius = m_particle ? m_particle->shapeRadius : 0.f;
    // A point drawn evenly inside the unit circle.
    float angle = engine::Random::Range(0.f, 2.f * 3.14159265f);
    // Area grows with the square of the radius, so the root keeps points from crowding the centre.
    // A draw of 0.25 gives r = 0.5: a quarter of the points land in the inner half, which is a
    // quarter of the area.
    float r = std::sqrt(engine::Random::value());
    trSpawnPoint->SetLocalPosition({std::cos(angle) * r * radius, std::sin(angle) * r * radius, 0});
    SimplePool::Spawn(particlePrefab, trSpawnPoint->position(), trSpawnPoint->rotation());
}

engine::Routine MySpawnParticle::ieSpawn(float delaySpawn) {
    isPlaying = true;
    int emision = engine::Random::Range(minEmision, maxEmision);
    // A count of 0 ends a single run at once, but a looping emitter carries on.
    if (emision <= 0 && !isLoop) {
        isPlaying = false;
        co_return;
    }
    // A positive delaySpawn is the gap itself; otherwise the count is spread over one second, so 4
    // particles come 0.25 seconds apart. The max keeps a looping emitter with count 0 from
    // dividing by zero and gives it one particle a second.
    double interval = delaySpawn > 0 ? delaySpawn : 1.0 / std::max(emision, 1);
    // isLoop is read again on each pass, so clearing it ends the run once `emision` particles are
    // out. The wait also follows the last particle: 4 at 0.25 seconds appear at 0, 0.25, 0.5 and
    // 0.75, and isPlaying drops at 1.
    for (int spawned = 0; isLoop || spawned < emision; ++spawned) {
        SpawnOnce();
        co_await engine::WaitForSeconds(engine::Clock::Game, interval);
    }
    isPlaying = false;
}

// --- AutoDeSpawn / AutoDisable ---

void AutoDeSpawn::OnEnable() {
    wait_ =
        engine::Tweens::DelayedCall(
            {.clock = ClockOf(ignoreTimescale), .periodSeconds = timeDelay, .label = "AutoDeSpawn"},
            [this] {
                // Tested when the wait ends, so a value changed during the wait still counts.
                if (probalityNoDespawn <= 0) SimplePool::Despawn(gameObject(), false);
            })
            .SetLink(this);
}

void AutoDeSpawn::OnDisable() {
    // Without this, an old countdown could return an instance that has been spawned again in the
    // meantime.
    wait_.Kill();
}

void AutoDisable::OnEnable() {
    wait_ =
        engine::Tweens::DelayedCall(
            {.clock = ClockOf(ignoreTimescale), .periodSeconds = timeDelay, .label = "AutoDisable"},
            [this] { gameObject()->SetActive(false); })
            .SetLink(this);
}

void AutoDisable::OnDisable() {
    wait_.Kill();
}

void BaseAnimEventTrigger::EventDisable() {
    gameObject()->SetActive(false);
}
void BaseAnimEventTrigger::EventDespawn() {
    SimplePool::Despawn(gameObject(), false);
}

// --- UltilEffect ---

engine::Routine UltilEffect::ieIncreaseText(std::function<void(const std::string&)> show,
                                            int startValue, int targetValue, float timeEffect,
                                            int limitsplit, std::string fomattext,
                                            std::function<void()> actiontick) {
    // One step per unit, capped by limitsplit: 0 to 5 with a limit of 20 takes 5 steps, 0 to 1000
    // takes 20 steps of 50. A target at or below the start gives no steps, so only the final value
    // is shown.
    int maxMark = std::min(targetValue - startValue, limitsplit);
    if (maxMark > 0) {
        double step = timeEffect / maxMark;
        for (int i = 0; i < maxMark; ++i) {
            // The first value shown is startValue itself. Casting to double first keeps fractions,
            // which integer division would drop.
            double value =
                startValue + static_cast<double>(i) * (targetValue - startValue) / maxMark;
            // Halves round to the even number in the default rounding mode: 0 to 5 in 2 steps
            // shows 0, then 2 for 2.5, then 5.
            show(FormatNumber(fomattext, static_cast<long long>(std::nearbyint(value))));
            if (actiontick) actiontick();
            co_await engine::WaitForSeconds(engine::Clock::Game, step);
        }
    }
    // The exact target is written after the last wait, without a call to actiontick.
    show(FormatNumber(fomattext, targetValue));
}

namespace {

// The counting routine on the root, writing into a text of either kind while it lives.
template <class TextKind>
engine::RoutineHandle CountOnText(GameMgr* root, TextKind* text, int startValue, int targetValue,
                                  float timeEffect, int limitsplit, const std::string& fomattext,
                                  std::function<void()> actiontick) {
    engine::Ref<TextKind> ref(text);
    // The routine can outlive the text, so each write checks the reference; after the text is gone
    // the count runs on without showing anything.
    auto show = [ref](const std::string& s) {
        if (ref) ref->text = s;
    };
    // ieIncreaseText takes its arguments by value, because it resumes long after this call has
    // returned.
    return root->StartCoroutine(
        UltilEffect::ieIncreaseText(show, startValue, targetValue, timeEffect, limitsplit,
                                    fomattext, std::move(actiontick)),
        "ieIncreaseText");
}

}  // namespace

engine::RoutineHandle UltilEffect::EffectIncreaseText(engine::Text* text, int startValue,
                                                      int targetValue, float timeEffect,
                                                      int limitsplit, const std::string& fomattext,
                                                      std::function<void()> actiontick) {
    return CountOnText(gameMgr, text, startValue, targetValue, timeEffect, limitsplit, fomattext,
                       std::move(actiontick));
}

engine::RoutineHandle UltilEffect::EffectIncreaseText(engine::TextMesh* text, int startValue,
                                                      int targetValue, float timeEffect,
                                                      int limitsplit, const std::string& fomattext,
                                                      std::function<void()> actiontick) {
    return CountOnText(gameMgr, text, startValue, targetValue, timeEffect, limitsplit, fomattext,
                       std::move(actiontick));
}

// The working members, such as trSpawnPoint and m_particle, are left out because Awake fills them.
void RegisterEffectTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<MyParticle>("MyParticle")
        .Field("minSpeed", &MyParticle::minSpeed)
        .Field("maxSpeed", &MyParticle::maxSpeed);
    TypeRegistry::Register<MySpawnParticle>("MySpawnParticle")
        .Custom(
            "particlePrefab",
            [](MySpawnParticle& c, const engine::Value& v, engine::LoadContext& ctx,
               std::string& err) {
                engine::Ref<engine::GameObject> r;
                // particlePrefab is a plain pointer, so it is read through the codec for Ref and
                // then unwrapped. A failed read leaves the component unchanged.
                if (!engine::FieldCodec<engine::Ref<engine::GameObject>>::Read(v, r, ctx, err))
                    return false;
                c.particlePrefab = r.get();
                return true;
            },
            [](MySpawnParticle& d, const MySpawnParticle& s, const engine::CloneContext&) {
                // Clones share the template pointer, and so they also draw from the same pool,
                // which is keyed by that template.
                d.particlePrefab = s.particlePrefab;
            })
        .Field("minEmision", &MySpawnParticle::minEmision)
        .Field("maxEmision", &MySpawnParticle::maxEmision)
        .Field("isLoop", &MySpawnParticle::isLoop);
    TypeRegistry::Register<AutoDeSpawn>("AutoDeSpawn")
        .Field("timeDelay", &AutoDeSpawn::timeDelay)
        .Field("ignoreTimescale", &AutoDeSpawn::ignoreTimescale)
        .Field("probalityNoDespawn", &AutoDeSpawn::probalityNoDespawn);
    TypeRegistry::Register<AutoDisable>("AutoDisable")
        .Field("timeDelay", &AutoDisable::timeDelay)
        .Field("ignoreTimescale", &AutoDisable::ignoreTimescale);
    TypeRegistry::Register<BaseAnimEventTrigger>("BaseAnimEventTrigger");
}

}  // namespace BeatFramework
