// Particle systems: emission, lifetimes, play and stop, determinism, drawing.

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/ScreenCapture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystem* MakeBurst(int count, bool looping = false) {
        GameObject* go = GameObject::Create("poof");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = looping;
        ps->duration = 0.5f;
        ps->rateOverTime = 0.f;
        ps->bursts = {{0.f, count}};
        ps->startLifetime = MinMaxFloat(0.4f, 0.6f);
        ps->startSpeed = MinMaxFloat(1.f, 2.f);
        ps->Stop(true, true);  // it played on being added, before these settings
        return ps;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndThenTheSystemStops) {
    ParticleSystem* ps = MakeBurst(20);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    Step(60);  // 0.5 s: the cycle is over, the longest lives still run
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Step(12);  // past 0.6 s every particle is gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeAndLoopingCycles) {
    GameObject* go = GameObject::Create("sparkle");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake
    ps->rateOverTime = 30.f;
    ps->startLifetime = 10.f;
    ps->duration = 1.f;
    ps->bursts = {{0.5f, 5}};
    EXPECT_TRUE(ps->isPlaying());
    Step(240);  // two cycles: 60 by the rate and 2 bursts of 5
    EXPECT_NEAR(ps->particleCount(), 70, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int alive = ps->particleCount();
    Step(12);
    EXPECT_EQ(ps->particleCount(), alive);  // no new ones; the old ones live on
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ShapeSpeedAndGravity) {
    Camera* cam = MakeMainCamera();
    ParticleSystem* ps = MakeBurst(50);
    ps->shapeRadius = 0.5f;
    ps->emitFromEdge = true;
    ps->startSpeed = 0.5f;
    ps->startLifetime = 5.f;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->Play();
    Step(120);
    // Each flies straight out from the rim: a ring of radius 0.5 + 0.5 x 1 s around the emitter.
    auto hitsOnRing = [&](const Texture& shot, Vec2 centre, float radius, float fromDeg,
                          float toDeg) {
        int hits = 0;
        for (int i = 0; i <= 40; ++i) {
            float a = (fromDeg + (toDeg - fromDeg) * i / 40.f) * kDeg2Rad;
            if (PixelAt(shot, *cam, centre + Vec2{std::cos(a), std::sin(a)} * radius) !=
                0x000000FFu)
                ++hits;
        }
        return hits;
    };
    auto shot = CaptureScreen();
    EXPECT_GT(hitsOnRing(*shot, {0.f, 0.f}, 1.f, 0.f, 360.f), 20);
    EXPECT_EQ(hitsOnRing(*shot, {0.f, 0.f}, 0.6f, 0.f, 360.f), 0);

    // World particles stay where they were emitted when the emitter moves; gravity x 0.2 then
    // pulls the ring down by 0.2 x 9.81 / 2 in a second while it grows to 1.5.
    ps->transform()->SetPosition({1.f, 1.f});
    ps->gravityModifier = 0.2f;
    Step(120);
    shot = CaptureScreen();
    float drop = 0.5f * 0.2f * -Physics2D::gravity().y;
    EXPECT_GT(hitsOnRing(*shot, {0.f, -drop}, 1.5f, 0.f, 360.f), 20);
    EXPECT_EQ(hitsOnRing(*shot, {0.f, 0.f}, 1.5f, 30.f, 150.f), 0);
}

TEST_F(ParticleSystemTest, EffectsNeverDrawFromTheGamesRandom) {
    Random::InitState(42);
    float before = Random::Range(0.f, 1.f);
    Random::InitState(42);
    ParticleSystem* ps = MakeBurst(100);
    ps->Play();
    Step(10);
    EXPECT_EQ(Random::Range(0.f, 1.f), before);
}

TEST_F(ParticleSystemTest, ReactivatingAPooledEffectPlaysItAgain) {
    ParticleSystem* ps = MakeBurst(8);
    ps->playOnAwake = true;
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(ps->particleCount(), 8);
    Step(90);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Step();
    EXPECT_EQ(ps->particleCount(), 8);
}
