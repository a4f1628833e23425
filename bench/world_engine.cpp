// Costs of the world layer: a frame with moving triggers, a skeleton pose, a tube rebuild.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Rig.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/spline/SplineContainer.h"
#include "platform/engine/spline/SplineTube.h"

using namespace engine;

namespace {

// Constructing it starts the engine headless and destroying it shuts the engine down. The
// benchmarks below declare it before they create a game object, so the objects are made in a
// running engine and the shutdown comes last, after the other locals are gone.
struct EngineScope {
    EngineScope() {
        EngineConfig c;
        c.headless = true;
        c.firstScene = "";
        Engine::Init(c);
    }
    ~EngineScope() { Engine::Shutdown(); }
};

// N balls riding a circle as kinematic triggers among 10 static slots: one frame (physics
// step, trigger dispatch, updates).
void BM_FrameWithMovingTriggers(benchmark::State& state) {
    EngineScope scope;
    int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> balls;
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("ball");
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.15f);
        c->SetIsTrigger(true);
        balls.push_back(go);
    }
    // Slot centres run from x = -2 to x = -2 + 0.45 * 9 = 2.05 at y = -3, one unit below the
    // lowest point of the balls' circle.
    for (int i = 0; i < 10; ++i) {
        GameObject* slot = GameObject::Create("slot");
        slot->transform()->SetPosition({-2.f + 0.45f * i, -3.f});
        slot->AddComponent<BoxCollider2D>();
    }
    float t = 0.f;
    for (auto _ : state) {
        // Time advances by a fixed 1/120 per pass, whatever the pass really took, so each run
        // moves the balls along the same positions: about 0.017 units per frame at radius 2.
        t += 1.f / 120.f;
        for (int i = 0; i < n; ++i) {
            // The balls are spread evenly, so their number also sets how many touch. With 8,
            // neighbouring centres are about 1.53 apart and clear of each other; with 64 they are
            // 0.2 apart, less than the 0.3 diameter, so each ball overlaps its two neighbours;
            // with 256 it overlaps six on each side.
            float a = t + 6.2831853f * i / n;
            balls[static_cast<size_t>(i)]->transform()->SetPosition(
                {2.f * std::cos(a), 2.f * std::sin(a)});
        }
        Engine::Frame();
    }
    // One item is one frame, not one ball, so the reported rate is frames per second for the given
    // ball count.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithMovingTriggers)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A character rig of 12 bones with every bone keyed: advance, apply, world matrices.
void BM_SkeletonPose(benchmark::State& state) {
    auto rig = std::make_shared<Rig>();
    RigAnimation anim;
    anim.name = "Play";
    anim.duration = 1.f;
    for (int i = 0; i < 12; ++i) {
        // The index i - 1 links each bone to the one before it, with -1 for the first, so the
        // bones form a single chain with b11 at its end.
        rig->bones.push_back({"b" + std::to_string(i), i - 1, {0.f, 0.2f}, 0.f, {1.f, 1.f}});
        BoneTimeline tl;
        tl.bone = i;
        // Rotation is back at its first value when the animation ends, so it loops without a jump;
        // translation ends at 0.1 and restarts from 0.
        tl.rotate = {{0.f, 0.f, CurveType::Smooth}, {0.5f, 10.f, CurveType::Linear}, {1.f, 0.f}};
        tl.translate = {{0.f, {0.f, 0.f}}, {1.f, {0.f, 0.1f}}};
        anim.bones.push_back(tl);
    }
    rig->animations.push_back(anim);
    Skeleton sk(rig);
    AnimationState st(rig);
    st.SetAnimation(0, "Play", true);
    for (auto _ : state) {
        // The order matters: the state's time moves first, the pose at that time is written to the
        // skeleton, and the world matrices are then computed from that pose.
        st.Update(1.f / 120.f);
        st.Apply(sk);
        sk.UpdateWorldTransform();
        // The last bone's matrix depends on the whole chain; using it keeps the compiler from
        // dropping the work.
        benchmark::DoNotOptimize(sk.bones().back().world);
    }
}
BENCHMARK(BM_SkeletonPose);

// A tube of radius 0.06 around a 10-knot orbit of radius 1.6, rebuilt from its curve.
void BM_TubeRebuild(benchmark::State& state) {
    EngineScope scope;
    GameObject* orbit = GameObject::Create("orbit");
    auto* sc = orbit->AddComponent<SplineContainer>();
    std::vector<Vec3> knots;
    // Knots are 36 degrees apart, from 0 to 324; the first is not repeated at the end.
    for (int i = 0; i < 10; ++i)
        knots.push_back({1.6f * std::cos(0.6283185f * i), 1.6f * std::sin(0.6283185f * i)});
    sc->SetKnots(knots);
    auto* tube = orbit->AddComponent<SplineTube>();
    tube->SetRadius(0.06f);
    for (auto _ : state) {
        // Setting the knots inside the loop puts the curve's part of the work in the measured time
        // along with the tube's.
        sc->SetKnots(knots);
        tube->Rebuild();
        benchmark::DoNotOptimize(tube->triangleCount());
    }
}
BENCHMARK(BM_TubeRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
