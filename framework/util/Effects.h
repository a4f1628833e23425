#pragma once
// Self-managing components that template objects carry so that effects look after
// themselves, and UltilEffect, the counting text effect. Every despawn here is the pool's
// non-forced despawn; deactivation cancels whatever is pending.

#include <functional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class ParticleSystem;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace BeatFramework {

class GameMgr;

/// A flying particle: returns itself to the pool when its system's start lifetime is over,
/// flying 10 units ahead along its forward (z) axis meanwhile (see OnEnable for what that is
/// on screen).
class MyParticle : public engine::Component {
public:
    float minSpeed = 1.f;
    float maxSpeed = 2.f;
    engine::ParticleSystem* m_particle = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle move_;
};

/// An emitter of pooled particles at random points of its own system's shape radius.
class MySpawnParticle : public engine::Component {
public:
    engine::GameObject* particlePrefab = nullptr;
    int minEmision = 1;
    int maxEmision = 2;
    bool isLoop = false;
    engine::Transform* trSpawnPoint = nullptr;
    engine::ParticleSystem* m_particle = nullptr;
    engine::RoutineHandle corouSpawn;
    bool isPlaying = false;

    void Play(float delaySpawn);
    void Stop();
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine ieSpawn(float delaySpawn);
    void SpawnOnce();
};

/// Returns its object to the pool `timeDelay` seconds after each activation (real time with
/// `ignoreTimescale`, else game time), unless `probalityNoDespawn` is above 0.
class AutoDeSpawn : public engine::Component {
public:
    float timeDelay = 1.f;
    bool ignoreTimescale = false;
    float probalityNoDespawn = -1.f;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle wait_;
};

/// Switches its object off `timeDelay` seconds after each activation (real time with
/// `ignoreTimescale`, else game time).
class AutoDisable : public engine::Component {
public:
    float timeDelay = 1.f;
    bool ignoreTimescale = false;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle wait_;
};

/// Operations animation clips call at their end.
class BaseAnimEventTrigger : public engine::Component {
public:
    void EventDisable();
    void EventDespawn();
};

class UltilEffect {
public:
    explicit UltilEffect(GameMgr* root) : gameMgr(root) {}
    GameMgr* gameMgr;
    static inline float posZParticlle = -3.f;

    /// Counts a text from `startValue` to `targetValue` in at most `limitsplit` steps over
    /// `timeEffect` seconds of game time; `fomattext` holds "{0}" for the number.
    engine::RoutineHandle EffectIncreaseText(engine::Text* text, int startValue, int targetValue,
                                             float timeEffect, int limitsplit,
                                             const std::string& fomattext,
                                             std::function<void()> actiontick = {});
    /// The same count on a text drawn in the world.
    engine::RoutineHandle EffectIncreaseText(engine::TextMesh* text, int startValue,
                                             int targetValue, float timeEffect, int limitsplit,
                                             const std::string& fomattext,
                                             std::function<void()> actiontick = {});
    /// The counting routine, writing each value through `show`.
    static engine::Routine ieIncreaseText(std::function<void(const std::string&)> show,
                                          int startValue, int targetValue, float timeEffect,
                                          int limitsplit, std::string fomattext,
                                          std::function<void()> actiontick);
};

/// Registers the effect components.
void RegisterEffectTypes();

}  // namespace BeatFramework
