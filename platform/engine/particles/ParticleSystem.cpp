/*
 * Update and Simulate both hand a time step to Advance, which ages, moves and drops the living
 * particles before it works out how many new ones the rate and the bursts owe. Emit creates those
 * in the chosen simulation space, taking its random values from rng_, and Submit later turns each
 * visible particle into one quad. Advance does not look at playing_, so particles left behind by
 * Stop still move and expire.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The picture of a particle without a sprite: a white dot that fades out towards its rim.
const Sprite& DefaultDot() {
    // Built on the first call and then shared by every system that has no usable sprite.
    static std::shared_ptr<Sprite> dot = [] {
        const int n = 32;
        auto tex = Texture::Create(n, n, "particle-dot");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, so x = 0 gives -0.97 and x = 31 gives 0.97.
                // The corners lie further than 1 from the middle and clamp to alpha 0.
                float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                float a = Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
                // The square root keeps the dot fuller: halfway out, alpha is 0.71 instead of 0.5.
                tex->SetPixel(x, y, Color{1.f, 1.f, 1.f, std::sqrt(a)}.ToRGBA8());
            }
        tex->Apply();
        auto s = std::make_shared<Sprite>();
        s->texture = tex;
        s->name = "particle-dot";
        s->pixelRect = {0, 0, static_cast<float>(n), static_cast<float>(n)};
        return s;
    }();
    return *dot;
}

}  // namespace

// A state of 0 means "not seeded yet", so a later change of randomSeed has no effect once the
// first seed is taken.
void ParticleSystem::SeedIfNeeded() {
    if (rng_ != 0) return;
    uint64_t seed = randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : instanceId();
    rng_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    // Zero would read as unseeded, and xorshift can never leave it.
    if (rng_ == 0) rng_ = 1;
}

float ParticleSystem::Random01() {
    SeedIfNeeded();
    // xorshift64*: cheap, and its own sequence.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::Draw(const MinMaxFloat& range) {
    // A constant range uses up no random number, so turning one into a real range shifts all later
    // draws of the same seed.
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::Play(bool withChildren) {
    // A system that is already emitting keeps its clock, so repeated calls do not restart the
    // cycle. After Stop or a finished cycle it starts again from 0, with living particles kept.
    if (!playing_ || !emitting_) {
        time_ = 0.f;
        emitDebt_ = 0.f;
    }
    playing_ = true;
    emitting_ = true;
    if (withChildren)
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Clear(false);
}

void ParticleSystem::Emit(int count) {
    Affine2D m = transform()->LocalToWorld();
    // Particles refused by the cap are dropped, not owed for later; a negative count emits
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = Random01() * kTwoPi;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
        // radius, and that inner circle holds a quarter of the area.
        float r = shapeRadius <= 0.f
                      ? 0.f
                      : (emitFromEdge ? shapeRadius : shapeRadius * std::sqrt(Random01()));
        Particle p;
        p.position = dir * r;
        p.velocity = dir * Draw(startSpeed);
        // World particles are converted once, at birth, so later moves of the object do not carry
        // them along.
        if (simulationSpace == ParticleSimulationSpace::World) {
            p.position = m.Apply(p.position).xy();
            p.velocity = m.ApplyVector(p.velocity);
        }
        p.age = 0.f;
        // The floor of 1 ms keeps the age / lifetime division in Submit from dividing by zero.
        p.lifetime = std::max(1e-3f, Draw(startLifetime));
        p.size = Draw(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBurstsIn(float from, float to) {
    // The range is half-open, so a burst lying exactly where two steps meet fires once, in the
    // later step.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0.f) return;
    // Particles alive age and move first; new ones start this frame at age 0.
    Vec2 g = Physics2D::gravity() * gravityModifier;
    if (simulationSpace == ParticleSimulationSpace::Local) {
        // Gravity pulls down in the world, whatever the object's rotation and scale.
        Affine2D inv = transform()->WorldToLocal();
        // Submit applies the object's matrix again when drawing, which cancels this inverse: at
        // scale 2, gravity is halved here and doubled on screen.
        g = inv.ApplyVector(g);
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free for new
    // ones in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float from = time_;
        float to = time_ + dt;
        float activeEnd = looping ? to : std::min(to, duration);
        // Fractions carry over between steps: at 10 a second and steps of 0.016 s the debt grows
        // by 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += rateOverTime * std::max(0.f, activeEnd - from);
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        EmitBurstsIn(from, activeEnd);
        Emit(n);
        time_ = to;
        // The duration check also keeps fmod from dividing by zero.
        if (time_ >= duration && duration > 0.f) {
            if (looping) {
                // With a duration of 1, a step of 0.2 from 0.9 ends at 1.1 and wraps to 0.1; the
                // bursts from 0 up to 0.1 of the new cycle then fire in this same step.
                time_ = std::fmod(time_, duration);
                EmitBurstsIn(0.f, time_);
            } else {
                emitting_ = false;
                time_ = duration;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float seconds) {
    Advance(seconds);
}

void ParticleSystem::Awake() {
    SeedIfNeeded();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        particles_.clear();
        // Clearing the flag forces Play into its restart branch, even if the object was switched
        // off in mid-cycle.
        playing_ = false;
        Play(false);
    }
}

void ParticleSystem::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty()) return;
    const Sprite& sp = sprite && sprite->texture ? *sprite : DefaultDot();
    Texture* tex = sp.texture.get();
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    float u0 = sp.pixelRect.x / tw, u1 = (sp.pixelRect.x + sp.pixelRect.width) / tw;
    float v0 = sp.pixelRect.y / th, v1 = (sp.pixelRect.y + sp.pixelRect.height) / th;
    // The order must match the corners below: lower left, upper left, upper right, lower right,
    // with the larger v at the bottom.
    Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    Color tint = Color::White();
    if (const Material* m = drawMaterial()) tint = m->color;
    Affine2D toWorld = simulationSpace == ParticleSimulationSpace::Local
                           ? transform()->LocalToWorld()
                           : Affine2D{};
    list.SetKey(ComputeSortKey());
    for (const Particle& p : particles_) {
        float k = Clamp01(p.age / p.lifetime);
        // Half the side length: size 0.2 with endSize 0 gives 0.05 at half the lifetime.
        float half = 0.5f * p.size * Lerp(1.f, endSize, k);
        Color c = p.color * tint;
        c.a *= Lerp(1.f, endAlpha, k);
        if (c.a <= 0.f || half <= 0.f) continue;
        Vec3 corners[4] = {toWorld.Apply({p.position.x - half, p.position.y - half, 0.f}),
                           toWorld.Apply({p.position.x - half, p.position.y + half, 0.f}),
                           toWorld.Apply({p.position.x + half, p.position.y + half, 0.f}),
                           toWorld.Apply({p.position.x + half, p.position.y - half, 0.f})};
        list.AddQuad(tex, corners, uv, c, additive ? BlendMode::Additive : BlendMode::Alpha);
    }
}

}  // namespace engine
