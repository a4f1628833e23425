// Self-managing effect components and the counting text effect.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/Effects.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Quaternion.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/ui/TextMesh.h"
#include "support/EngineFixture.h"

using namespace BeatFramework;
using engine::GameObject;

// Drives the effect components and the counting text through simulated frames, 120 to the second,
// so each Step count is a time: 61 frames are just over 0.5 s. The pooled effects start from an
// inactive template whose copies run their own timers after SimplePool::Spawn. The last test
// instead boots the whole game, because it needs the effect object owned by GameMgr.
class EffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEffectTypes();  // clones of templates carry their effect components
    }
};

TEST_F(EffectsTest, AutoDeSpawnReturnsItsObjectUnlessToldToKeepItAndDeactivationCancels) {
    GameObject* tmpl = GameObject::Create("Spark");
    // Switched off before the component is added, so the template itself does not start counting
    // down.
    tmpl->SetActive(false);
    tmpl->AddComponent<AutoDeSpawn>()->timeDelay = 0.5f;
    GameObject* a = SimplePool::Spawn(tmpl);
    Step(61);
    EXPECT_FALSE(a->activeSelf());  // back in the pool

    GameObject* b = SimplePool::Spawn(tmpl);
    EXPECT_EQ(b, a);
    // 30 frames use up half of the 60-frame delay. After the toggle, 40 more frames reach frame
    // 70, past the old deadline but only 40 into the new one. The last 25 make 65, so the
    // restarted timer has fired.
    Step(30);
    b->SetActive(false);  // returned early by someone else
    b->SetActive(true);   // and shown again: the old timer must not fire
    Step(40);
    EXPECT_TRUE(b->activeSelf());
    Step(25);
    EXPECT_FALSE(b->activeSelf());

    GameObject* keep = GameObject::Create("Keep");
    auto* d = keep->AddComponent<AutoDeSpawn>();
    d->timeDelay = 0.1f;
    d->probalityNoDespawn = 0.5f;
    // The component was added to an object that was already active, so the object is switched off
    // and on to run the activation with the fields set above. 30 frames are 0.25 s, well past the
    // 0.1 s delay, and the object must still be there.
    keep->SetActive(false);
    keep->SetActive(true);
    Step(30);
    EXPECT_TRUE(keep->activeSelf());
}

// The flight direction is the local forward axis after the template's tilt and then the spawn
// angle. Tilting by -90 degrees about x turns depth (0, 0, 3) into up (0, 3, 0), and 90 degrees
// from the spawn turns up into left (-3, 0, 0).
TEST_F(EffectsTest, AParticleFliesAlongItsForwardAxisAndReturnsWhenItsLifetimeIsOver) {
    struct Case {
        const char* name;
        engine::Quaternion tilt;
        float angle2D;       // given by the spawn
        engine::Vec3 moved;  // after 1 s at 3 units per second
    };
    const Case cases[] = {
        {"flat: into depth only", engine::Quaternion::Identity(), 0.f, {0, 0, 3}},
        {"tilted to fly up", engine::Quaternion::AngleAxis(-90, {1, 0, 0}), 0.f, {0, 3, 0}},
        {"tilted and aimed left by the spawn",
         engine::Quaternion::AngleAxis(-90, {1, 0, 0}),
         90.f,
         {-3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* tmpl = GameObject::Create("Spark");
        tmpl->SetActive(false);
        tmpl->transform()->SetLocalTilt(c.tilt);
        tmpl->AddComponent<engine::ParticleSystem>()->startLifetime = 2.f;
        auto* p = tmpl->AddComponent<MyParticle>();
        // Equal bounds leave a single possible speed, which makes the distance exact.
        p->minSpeed = p->maxSpeed = 3.f;
        GameObject* spark = SimplePool::Spawn(tmpl, {1, 2, 0}, c.angle2D);
        Step(120);
        const engine::Vec3 at = spark->transform()->position();
        EXPECT_NEAR(at.x, 1 + c.moved.x, 1e-3f);
        EXPECT_NEAR(at.y, 2 + c.moved.y, 1e-3f);
        EXPECT_NEAR(at.z, c.moved.z, 1e-3f);
        EXPECT_TRUE(spark->activeSelf());
        // 120 + 121 frames are one more than the 240 of the 2 s lifetime.
        Step(121);
        EXPECT_FALSE(spark->activeSelf()) << "back in the pool after its 2 s";
    }
}

TEST_F(EffectsTest, AutoDisableSwitchesOffAfterItsDelay) {
    GameObject* go = GameObject::Create("Overlay");
    go->SetActive(false);
    auto* d = go->AddComponent<AutoDisable>();
    d->timeDelay = 0.25f;
    go->SetActive(true);
    // 0.25 s are 30 frames: still on after 29, off by 31.
    Step(29);
    EXPECT_TRUE(go->activeSelf());
    Step(2);
    EXPECT_FALSE(go->activeSelf());
}

// The range is cut into split steps, but a step is at least 1: 0 to 100 in 4 moves by 25, while 0
// to 3 in 10 shows just four values. Equal ends show the value once.
TEST_F(EffectsTest, CountingTextStepsToItsTarget) {
    struct Case {
        int from, to, split;
        std::vector<std::string> shown;
    } cases[] = {
        {0, 3, 10, {"0", "1", "2", "3"}},
        {0, 100, 4, {"0", "25", "50", "75", "100"}},
        {5, 5, 4, {"5"}},
    };
    GameObject* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<engine::Component>();
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        owner->StartCoroutine(
            UltilEffect::ieIncreaseText([&](const std::string& s) { shown.push_back(s); }, c.from,
                                        c.to, 0.3f, c.split, "{0}", {}),
            "ieIncreaseText");
        // The routine writes to the local list by reference, so it has to finish within this pass;
        // 0.3 s are 36 of these 60 frames.
        Step(60);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(EffectsGameTest, TheCountingEffectAlsoCountsATextDrawnInTheWorld) {
    engine::Harness h(beatmix::GameHarnessOptions());
    ASSERT_TRUE(
        h.RunUntil([] { return GameMgr::instance && GameMgr::instance->ultilEffect; }, 2.0));
    GameObject* go = GameObject::Create("score");
    auto* mesh = go->AddComponent<engine::TextMesh>();
    std::vector<std::string> shown;
    GameMgr::instance->ultilEffect->EffectIncreaseText(mesh, 0, 100, 0.4f, 4, "+{0}",
                                                       [&] { shown.push_back(mesh->text); });
    h.Advance(0.5);
    // The callback reports the values on the way, and the target is written without a call, so
    // "+100" is found on the mesh only.
    EXPECT_EQ(shown, (std::vector<std::string>{"+0", "+25", "+50", "+75"}));
    EXPECT_EQ(mesh->text, "+100");
    // A text freed while counting ends the count quietly.
    GameMgr::instance->ultilEffect->EffectIncreaseText(mesh, 0, 10, 1.f, 10, "{0}");
    GameObject::Destroy(go);
    // Runs past the full 1 s of the count, so the routine resumes after its text is gone.
    h.Advance(1.2);
}
