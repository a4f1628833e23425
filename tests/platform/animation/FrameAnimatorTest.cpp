// Frame animations: states, normalized time, speed and frame events.

#include <string>
#include <vector>

#include "platform/engine/animation/FrameAnimation.h"
#include "platform/engine/animation/FrameAnimator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Value.h"
#include "support/EngineFixture.h"
#include "support/FileFaults.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// Runs a FrameAnimator against a small sheet and frame file written to temporary content. SetUp
// builds that content, loads it through Resources and wakes the animator, so a test body starts
// with the default state already showing its first frame. Tests then call Play or set the speed,
// advance time with Step, and read the result from the SpriteRenderer, the state info, the event
// listener or the log. Step counts stand for 1/120 s each, so 12 steps last one frame at 10 fps.
class FrameAnimatorTest : public EngineTest {
protected:
    // The order matters: the files are written, then indexed, then loaded, and Awake runs only
    // once the animation is assigned, since the tests expect it to have started the default state.
    // A failed ASSERT here keeps the test body from running with a null animation.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::Reset();
        // Four 10-pixel columns, one for each sprite rect in the sheet below.
        content.WritePng("Characters/Test/Guy.png", 40, 10, [](int x, int) {
            return Color{x / 40.f, 0, 0, 1};
        });
        content.WriteText("Characters/Test/Guy.sheet", R"({ "sprites": [
            { "name": "idle_0", "rect": [0, 0, 10, 10] }, { "name": "idle_1", "rect": [10, 0, 10, 10] },
            { "name": "idle_2", "rect": [20, 0, 10, 10] }, { "name": "remove_0", "rect": [30, 0, 10, 10] } ] })");
        content.WriteText("Characters/Test/Guy.frames",
                          R"({ "fps": 10, "default": "Idle_1", "states": {
            "Remove": { "frames": ["Characters/Test/Guy,remove_0", "Characters/Test/Guy,idle_0"], "loop": false,
                        "events": [ { "frame": 1, "name": "EventDisable" } ] },
            "Idle_1": { "frames": ["Characters/Test/Guy,idle_0", "Characters/Test/Guy,idle_1",
                                   "Characters/Test/Guy,idle_2"], "loop": true },
            "Idle_2": { "frames": ["Characters/Test/Guy,idle_2"], "fps": 4 } } })");
        content.Index();
        GameObject* go = GameObject::Create("guy");
        renderer = go->AddComponent<SpriteRenderer>();
        animator = go->AddComponent<FrameAnimator>();
        animator->animation = Resources::Load<FrameAnimation>("Characters/Test/Guy");
        ASSERT_TRUE(animator->animation);
        animator->Awake();
    }
    // Gives an empty name when no sprite is set, so a comparison fails instead of dereferencing
    // null.
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : ""; }

    TempContent content;
    SpriteRenderer* renderer = nullptr;
    FrameAnimator* animator = nullptr;
};

}  // namespace

TEST_F(FrameAnimatorTest, StatesPlayTheirFramesOnTheSpriteRenderer) {
    EXPECT_EQ(animator->currentStateName(), "Idle_1");  // the file's default
    EXPECT_EQ(Shown(), "idle_0");
    // One step more than the 12 that make exactly 0.1 s, which keeps the check off the frame
    // boundary.
    Step(13);  // 0.108 s at 10 fps
    EXPECT_EQ(Shown(), "idle_1");
    Step(24);  // 37 steps, 0.308 s: frame 3 wraps to the first
    EXPECT_EQ(Shown(), "idle_0");
    // Normalized time keeps counting past a loop: 0.308 s over a 0.3 s state is about 1.03, not
    // 0.03.
    EXPECT_NEAR(animator->normalizedTime(), (37.f / 120.f) / 0.3f, 1e-4);

    animator->Play("Remove", 0, 0.f);
    EXPECT_EQ(Shown(), "remove_0");  // at once
    Step(60);  // half a second: a state that does not loop holds its last frame
    EXPECT_EQ(Shown(), "idle_0");
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Remove"));
    EXPECT_FALSE(info.loop);
    EXPECT_NEAR(info.length, 0.2f, 1e-6);
    // Not clamped either when the state holds: 0.5 s over 0.2 s gives 2.5.
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3);

    // Play part-way in; a state with its own frame rate.
    animator->Play("Idle_1", 0, 0.5f);
    // Half of the 0.3 s state is 0.15 s, which falls in frame 1 (0.1 to 0.2 s).
    EXPECT_EQ(Shown(), "idle_1");
    animator->Play("Idle_2");
    // One frame at the state's own 4 fps lasts 0.25 s; the file's 10 fps would give 0.1 s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, 0.25f, 1e-6);
}

TEST_F(FrameAnimatorTest, SpeedScalesAndZeroHolds) {
    animator->speed = 2.f;
    Step(7);  // 0.058 s x 2 = frame 1
    EXPECT_EQ(Shown(), "idle_1");
    animator->speed = 0.f;
    Step(60);
    EXPECT_EQ(Shown(), "idle_1");
}

TEST_F(FrameAnimatorTest, FrameEventsFireWhenTheirFrameIsReached) {
    std::vector<std::string> heard;
    animator->AddEventListener([&](const std::string& e) { heard.push_back(e); });
    animator->Play("Remove");
    // The event sits on frame 1, so starting the state at frame 0 must not fire it.
    EXPECT_TRUE(heard.empty());
    Step(13);
    EXPECT_EQ(heard, (std::vector<std::string>{"EventDisable"}));
    Step(60);  // held on the last frame: no repeat
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FrameAnimatorTest, UnknownStatesAndLayersChangeNothing) {
    animator->Play("Dance");
    EXPECT_TRUE(Log::Contains("has no state 'Dance'"));
    // "Remove" is a real state, so the layer alone is what gets this call refused.
    animator->Play("Remove", 1);
    EXPECT_TRUE(Log::Contains("layer 1 does not exist"));
    EXPECT_EQ(animator->currentStateName(), "Idle_1");
}

TEST_F(FrameAnimatorTest, BrokenFilesNameTheirFault) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Each document has a single fault, and the sprites it names otherwise exist in the fixture's
    // sheet. In the events case the state has one frame, so only frame 0 could carry an event and
    // frame 3 is out of range.
    const Case cases[] = {
        {R"({"states": {}})", "'states' must be an object of at least one named state"},
        {R"({"states": {"A": {"frames": ["Characters/Test/Guy,nope"]}}})",
         "state 'A', frame 0: sprite 'Characters/Test/Guy,nope'"},
        {R"({"fps": 0, "states": {"A": {"frames": ["Characters/Test/Guy,idle_0"]}}})",
         "'fps' must be a number above 0"},
        {R"({"states": {"A": {"frames": ["Characters/Test/Guy,idle_0"], "events": [{"frame": 3, "name": "x"}]}}})",
         "state 'A', event 0"},
        {R"({"default": "B", "states": {"A": {"frames": ["Characters/Test/Guy,idle_0"]}}})",
         "'default' must name"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.doc, c.message, [](const Value& doc) {
            return FrameAnimation::FromValue(doc, "Characters/Broken");
        });
}
