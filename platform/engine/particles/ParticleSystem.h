#pragma once
// ParticleSystem: emits, moves and draws small sprites, for clicks, sparkles and poofs.
//
// A cycle lasts `duration` seconds; while playing, the system emits `rateOverTime`
// particles a second and each burst's count at its time in the cycle, and starts a new cycle
// when `looping` (else it stops emitting, and stops playing once its particles are gone).
// Each particle starts inside a circle of `shapeRadius` around the object (on its edge with
// `emitFromEdge`) and flies outward from the centre (any way for a radius of 0) at the start
// speed, falls with the world's gravity x `gravityModifier`, and lives its start lifetime,
// growing to `endSize` x and fading to `endAlpha` x its start size and alpha. The ranges
// (lifetime, speed, size) are drawn uniformly per particle from the system's own random
// sequence (seeded by `randomSeed`, or the instance id when 0), so effects never take draws
// from the game's Random.
//
// Time is game time (real time with `useUnscaledTime`), advanced in Update. Particles live in
// the object's space (`simulationSpace` Local, they move with it) or in the world. Switching
// the object on plays the system again when `playOnAwake` is set. Drawn with `sprite` (a soft
// round dot when none), alpha-blended or `additive`, tinted by the material's colour.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render/Renderer.h"

namespace engine {

class Sprite;

/// A value drawn per particle between min and max (equal for a constant).
struct MinMaxFloat {
    float min = 0.f;
    float max = 0.f;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    /// The value when min and max are equal (the lower bound otherwise).
    float constant() const { return min; }
};

struct ParticleBurst {
    float time = 0.f;  ///< seconds into the cycle
    int count = 0;
};

enum class ParticleSimulationSpace { Local = 0, World = 1 };

class ParticleSystem : public Renderer {
public:
    float duration = 1.f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{1.f};
    MinMaxFloat startSpeed{2.f};
    MinMaxFloat startSize{0.2f};
    Color startColor = Color::White();
    float gravityModifier = 0.f;
    int maxParticles = 500;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0.f;
    bool emitFromEdge = false;
    float endSize = 1.f;
    float endAlpha = 1.f;
    std::shared_ptr<Sprite> sprite;
    bool additive = false;
    int randomSeed = 0;

    /// Starts (or resumes emitting) from the start of a cycle; child systems too when asked.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles alive finish their lives (or vanish with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (playing or not).
    void Emit(int count);
    /// Advances the system by `seconds` now (tools and tests; Update does it every frame).
    void Simulate(float seconds);

    /// Playing: emitting, or a finished cycle whose particles still live. False after Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Submit(DrawList& list) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    float Random01();
    float Draw(const MinMaxFloat& range);
    void SeedIfNeeded();
    void Advance(float dt);
    void EmitBurstsIn(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.f;
    float emitDebt_ = 0.f;  // fractional particles owed by the rate
    uint64_t rng_ = 0;
};

}  // namespace engine
