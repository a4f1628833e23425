// Bodies: gravity, velocity, the fixed step, and the transform as the source of truth.

#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using BodyTest = EngineTest;

// Bodies are built as small balls with a chosen gravity scale and velocity, the engine is run for
// some frames, and the transform and velocity are compared with values worked out by hand. Physics
// advances in fixed steps of 1/120 s, so 120 default frames are one second of motion. The
// transform works both ways: results are read from it, and writing to it moves the body. Point
// queries confirm that the collider went along.
Rigidbody2D* MakeFaller(Vec2 at, float gravityScale, Vec2 velocity) {
    GameObject* go = GameObject::Create("ball");
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
    rb->SetVelocity(velocity);
    return rb;
}

}  // namespace

TEST_F(BodyTest, DynamicBodyWithAVelocityFallsUnderGravityScaleTwo) {
    // The dropped-ball set-up: kinematic, then dynamic with a push.
    Rigidbody2D* rb = MakeFaller({0.f, 0.f}, 2.f, {});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // While kinematic the ball is not pulled by gravity, so it is still at the origin when the
    // measured second begins.
    Step();
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Pushed after the switch to dynamic, so the formula below starts from exactly this velocity.
    rb->SetVelocity({3.f, 1.5f});
    Step(120);  // one second
    // Gravity is -19.62 here, so the formula gives y = 1.5 - 9.81 = -8.31 after one second.
    const float t = 1.f, g = -9.81f * 2.f;
    Vec3 p = rb->transform()->position();
    EXPECT_NEAR(p.x, 3.f * t, 1e-3);
    // Semi-implicit Euler over 120 steps lands within g t dt / 2 (0.082) of the formula.
    EXPECT_NEAR(p.y, 1.5f * t + 0.5f * g * t * t, 0.09);
    // Adding g dt in each step sums to exactly g t, so velocity has no stepping error and takes a
    // much tighter bound than the position: 1.5 - 19.62 = -18.12.
    EXPECT_NEAR(rb->velocity().y, 1.5f + g * t, 1e-3);
    EXPECT_NEAR(rb->velocity().x, 3.f, 1e-4);
}

TEST_F(BodyTest, TheFixedStepDoesNotDependOnTheFrameRate) {
    // Lets a new ball fall for one second at the given frame length. A frame of 1/60 s holds two
    // fixed steps and one of 1/30 s holds four, so each run takes 120 steps in all.
    auto fallFor = [](double frameSeconds) {
        Physics2D::SetGravity({0.f, -9.81f});
        Rigidbody2D* rb = MakeFaller({0.f, 10.f}, 1.f, {1.f, 0.f});
        // Rounded because the division can land just under a whole number, and cutting that off
        // would lose a frame.
        int frames = static_cast<int>(std::lround(1.0 / frameSeconds));
        for (int i = 0; i < frames; ++i) Engine::Frame(frameSeconds);
        Vec3 p = rb->transform()->position();
        // Removed at once so that the next ball starts at the same place without touching this
        // one.
        GameObject::DestroyImmediate(rb->gameObject());
        return p;
    };
    Vec3 at120 = fallFor(1.0 / 120.0);
    Vec3 at60 = fallFor(1.0 / 60.0);
    Vec3 at30 = fallFor(1.0 / 30.0);
    // The comparison allows just a few units in the last place, which holds because the same steps
    // are computed whatever the frame length.
    EXPECT_FLOAT_EQ(at120.y, at60.y);
    EXPECT_FLOAT_EQ(at120.y, at30.y);
    EXPECT_FLOAT_EQ(at120.x, at30.x);
}

TEST_F(BodyTest, KinematicAndStaticBodiesFollowTheirTransformAndDynamicOnesCanBeTeleported) {
    Rigidbody2D* kin = MakeFaller({0.f, 0.f}, 1.f, {});
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    Step(30);
    EXPECT_EQ(kin->transform()->position(), Vec3(0.f, 0.f, 0.f));  // no gravity on a kinematic body
    kin->transform()->SetPosition({2.f, 1.f});
    Step();
    // Finding the collider at the new place shows that the physics body moved, not just the
    // transform.
    EXPECT_TRUE(Physics2D::OverlapPoint({2.f, 1.f}) != nullptr);

    // A kinematic body given a velocity moves by it.
    kin->SetVelocity({1.f, 0.f});
    // One second at 1 unit per second takes it from x 2 to x 3.
    Step(120);
    EXPECT_NEAR(kin->transform()->position().x, 3.f, 1e-3);

    // A gravity scale of 0 and no velocity leave the teleport as the one thing that can move this
    // ball.
    Rigidbody2D* dyn = MakeFaller({0.f, 5.f}, 0.f, {});
    Step(10);
    dyn->transform()->SetPosition({-3.f, 0.f});
    Step();
    EXPECT_NEAR(dyn->transform()->position().x, -3.f, 1e-5);
    EXPECT_TRUE(Physics2D::OverlapPoint({-3.f, 0.f}) != nullptr);
}

TEST_F(BodyTest, ADynamicBodyLandsOnAStaticCollider) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0.f, -1.f});
    // No Rigidbody2D is added, so the box is static ground.
    ground->AddComponent<BoxCollider2D>()->SetSize({10.f, 1.f});
    Rigidbody2D* rb = MakeFaller({0.f, 1.f}, 1.f, {});
    // The fall of 1.35 units takes about 0.52 s, sqrt(2 x 1.35 / 9.81), which leaves almost 1.5 s
    // to come to rest.
    Step(240);
    // Resting on the top face (y -0.5) with its radius of 0.15, give or take Box2D's skin.
    EXPECT_NEAR(rb->transform()->position().y, -0.35f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
}

TEST_F(BodyTest, ABodyThatIsNotSimulatedTakesNoPart) {
    Rigidbody2D* rb = MakeFaller({0.f, 0.f}, 1.f, {});
    rb->SetSimulated(false);
    Step(60);
    EXPECT_EQ(rb->transform()->position(), Vec3(0.f, 0.f, 0.f));
    // Being left out covers queries as well as motion: the ball is at this point but is not found.
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
    rb->SetSimulated(true);
    // Found again without a step in between, so switching the simulation on takes effect at once.
    EXPECT_NE(Physics2D::OverlapPoint({0.f, 0.f}), nullptr);
}

TEST_F(BodyTest, ChangingASettingKeepsTheBodyMoving) {
    // A change of mass or rotation lock, or a pause of the simulation, rebuilds the body;
    // the body goes on with the velocity it had.
    const std::vector<std::pair<const char*, void (*)(Rigidbody2D*)>> changes = {
        {"mass", [](Rigidbody2D* rb) { rb->SetMass(2.f); }},
        {"freezeRotation", [](Rigidbody2D* rb) { rb->SetFreezeRotation(true); }},
        {"simulated",
         [](Rigidbody2D* rb) {
             rb->SetSimulated(false);
             // Runs one frame while the body is switched off, so the velocity has to outlast a
             // real pause.
             Engine::Frame();
             rb->SetSimulated(true);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Without gravity the velocity should stay constant, so a difference after the change
        // means it was lost in the rebuild.
        Rigidbody2D* rb = MakeFaller({0.f, 0.f}, 0.f, {2.f, -1.f});
        Step(10);
        change(rb);
        Step(10);
        EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4);
        EXPECT_NEAR(rb->velocity().y, -1.f, 1e-4);
        // The next ball starts at the same point, so this one must be gone first.
        GameObject::DestroyImmediate(rb->gameObject());
    }
}

TEST_F(BodyTest, BadSettingsAreRefusedWithAMessage) {
    Rigidbody2D* rb = MakeFaller({0.f, 0.f}, 1.f, {});
    rb->SetMass(0.f);
    // A refused value leaves the old one in place: the mass stays 1, and the fixed step below
    // stays 1/120 s.
    EXPECT_FLOAT_EQ(rb->mass(), 1.f);
    EXPECT_TRUE(Log::Contains("a mass of 0 kg is refused"));
    Physics2D::SetFixedDeltaTime(-1.0);
    EXPECT_DOUBLE_EQ(Physics2D::fixedDeltaTime(), 1.0 / 120.0);
}
