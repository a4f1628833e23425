// Rigs, tracks and the poses they give.

#include <cmath>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "platform/engine/animation/Rig.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Value.h"
#include "support/FileFaults.h"
#include "support/ScreenCapture.h"

using namespace engine;

namespace {

// Checks skeletal animation from track time to bones, slots, bounds and pixels, using a rig loaded
// from the fixture's content. Tests set an animation on a numbered track of the component's state,
// then either move the track time by hand and call ApplyPose, or let Step advance the game and
// pose the skeleton. Results are read from the skeleton after posing, because setting a track time
// alone does not move the bones. The last tests cover rig documents that must be refused and the
// material's fill effect.
class SkeletonAnimationTest : public RigTestBase {
protected:
    // Leaves the rig in its setup pose: neither Awake nor an animation is started here, so a test
    // picks its own way to play. The rig pointer is not checked, which is why the first test
    // asserts it.
    SkeletonAnimation* MakeGuy(Vec3 at = {}) {
        GameObject* go = GameObject::Create("guy");
        go->transform()->SetPosition(at);
        auto* anim = go->AddComponent<SkeletonAnimation>();
        anim->rig = Resources::Load<Rig>("Rigs/Test/guy");
        return anim;
    }
};

// Expected values are absolute, with the setup pose already added in, so they compare directly
// with the posed bones.
struct PoseCase {
    float time;
    float headRotation;  // setup 10 plus the key offset
    float bodyY;         // setup 0.4 plus the smooth offset
    float headScaleX;
    const char* mouth;
};

}  // namespace

TEST_F(SkeletonAnimationTest, BonePoseAtATrackTimeMatchesTheKeyframes) {
    SkeletonAnimation* guy = MakeGuy();
    ASSERT_TRUE(guy->rig);
    TrackEntry* e = guy->state().SetAnimation(0, "Play", false);
    ASSERT_NE(e, nullptr);
    // The smooth curve is t*t*(3 - 2t). At 0.25 it gives 0.0625 * 2.5 = 0.15625, so the body
    // stands at 0.4 + 0.4 * 0.15625 = 0.4625. The curve is symmetric, so at 0.75 it gives 1 -
    // 0.15625.
    const float s25 = 0.25f * 0.25f * (3 - 2 * 0.25f);  // smooth curve at a quarter
    for (const PoseCase& c :
         {PoseCase{0.f, 10.f, 0.4f, 1.f, "mouth_closed"},
          PoseCase{0.25f, 14.f, 0.4f + 0.4f * s25, 1.25f, "mouth_closed"},
          PoseCase{0.5f, 18.f, 0.6f, 1.5f, "mouth_open"},
          PoseCase{0.75f, 18.f, 0.4f + 0.4f * (1 - s25), 1.75f, "mouth_open"},  // stepped holds 8
          PoseCase{0.95f, 18.f, 0.4f + 0.4f * 0.95f * 0.95f * (3 - 1.9f), 1.95f, ""},
          PoseCase{1.0f, 30.f, 0.8f, 2.f, ""},
          PoseCase{3.0f, 30.f, 0.8f, 2.f, ""}}) {  // a finished pass holds
        // Times are set directly, with no game step in between, so the pose depends on the track
        // time alone.
        e->SetTrackTime(c.time);
        guy->ApplyPose();
        Skeleton& sk = guy->skeleton();
        EXPECT_NEAR(sk.FindBone("head")->rotation, c.headRotation, 1e-4) << "t=" << c.time;
        EXPECT_NEAR(sk.FindBone("body")->position.y, c.bodyY, 1e-4) << "t=" << c.time;
        EXPECT_NEAR(sk.FindBone("head")->scale.x, c.headScaleX, 1e-4) << "t=" << c.time;
        EXPECT_EQ(sk.AttachmentName("mouth"), c.mouth) << "t=" << c.time;
        // World matrices follow the chain: the head sits 1 unit above the body.
        Vec3 head = sk.FindBone("head")->world.Apply({0, 0, 0});
        // Holds for every case although the head turns and grows, since a bone's own rotation and
        // scale do not move its origin.
        EXPECT_NEAR(head.y, c.bodyY + 1.f, 1e-4) << "t=" << c.time;
    }
    e->SetTrackTime(0.5f);
    guy->ApplyPose();
    Color mouth = guy->skeleton().FindSlot("mouth")->color;
    // Slot colour is animated as well: green is half-way down here while red stays full.
    EXPECT_NEAR(mouth.g, 0.5f, 1e-3);
    EXPECT_NEAR(mouth.r, 1.f, 1e-3);
}

TEST_F(SkeletonAnimationTest, TimeAdvancesWithTheGameAndTimeScaleZeroFreezesIt) {
    SkeletonAnimation* guy = MakeGuy();
    guy->animationName = "Play";
    guy->Awake();  // as an instantiated template would: the animation starts on wake
    TrackEntry* e = guy->state().GetCurrent(0);
    ASSERT_NE(e, nullptr);
    // Starting through animationName loops, unlike the explicit SetAnimation call with false in
    // the pose test.
    EXPECT_TRUE(e->loop);
    Step(60);  // half a second
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-4);
    EXPECT_NEAR(guy->skeleton().FindBone("head")->rotation, 18.f, 1e-3);

    guy->timeScale = 0.f;
    Step(30);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-4);

    // Setting the track time jumps the pose in the same frame's picture.
    e->SetTrackTime(0.25f);
    // The time scale is still 0, so this step adds no time and the pose is exactly the one at 0.25
    // s: 10 + 4 degrees.
    Step();
    EXPECT_NEAR(guy->skeleton().FindBone("head")->rotation, 14.f, 1e-3);

    // A looping track wraps; speed 2 runs twice as fast.
    guy->timeScale = 2.f;
    e->SetTrackTime(0.9f);
    Step(24);  // 0.2 s at speed 2 = 0.4 s: 1.3 -> 0.3 into the second pass
    EXPECT_NEAR(e->animationTime(), 0.3f, 1e-3);
    // Complete means that one pass has ended; a looping track reports it while it plays on.
    EXPECT_TRUE(e->isComplete());
}

TEST_F(SkeletonAnimationTest, EventsCompletionsAndTracks) {
    SkeletonAnimation* guy = MakeGuy();
    std::vector<std::string> heard;
    // Anything but a completion is recorded by its name, so an unexpected event would break the
    // exact list comparisons below.
    guy->state().AddListener([&](const AnimationEvent& ev) {
        heard.push_back(ev.kind == AnimationEventKind::Complete ? "complete" : ev.name);
    });
    guy->state().SetAnimation(0, "Play", true);
    // Stops between 1.0 and 1.5 s, clear of both the completion and the second beat.
    Step(170);  // 1.42 s: the beat at 0.5, the end of the first pass at 1.0
    EXPECT_EQ(heard, (std::vector<std::string>{"beat", "complete"}));
    Step(20);  // the second pass's beat at 1.5
    EXPECT_EQ(heard, (std::vector<std::string>{"beat", "complete", "beat"}));

    // A higher track overrides what it keys; clearing it gives the lower track back.
    guy->state().SetAnimation(1, "Idle", true);
    guy->ApplyPose();
    EXPECT_NEAR(guy->skeleton().FindBone("root")->position.x, 1.f, 1e-5);
    guy->state().ClearTrack(1);
    guy->ApplyPose();
    // The root must come back to 0 here; a pose that kept values from the cleared track would
    // still read 1.
    EXPECT_NEAR(guy->skeleton().FindBone("root")->position.x, 0.f, 1e-5);
    // Clearing every track leaves the setup pose.
    guy->state().ClearTracks();
    guy->ApplyPose();
    EXPECT_NEAR(guy->skeleton().FindBone("head")->rotation, 10.f, 1e-5);
    EXPECT_EQ(guy->skeleton().AttachmentName("mouth"), "mouth_closed");

    // An unknown animation gives a null entry, so callers have to check the result before using
    // it.
    EXPECT_EQ(guy->state().SetAnimation(0, "Dance", true), nullptr);
    EXPECT_TRUE(Log::Contains("has no animation 'Dance'"));
}

TEST_F(SkeletonAnimationTest, BoundsCoverTheShownAttachments) {
    SkeletonAnimation* guy = MakeGuy({2.f, -1.f, 0.f});
    // With the object at (2, -1), the body's left edge is 2 - 0.5 = 1.5 and its bottom -1 + 0.4 =
    // -0.6. The head's origin is at -1 + 0.4 + 1 = 0.4, and its own tilted height takes the top to
    // about 0.9.
    Rect b = guy->bounds();  // setup pose: body 1 x 1 from y 0.4, head on top rotated 10 degrees
    EXPECT_NEAR(b.xMin(), 1.5f, 0.05f);
    EXPECT_NEAR(b.yMin(), -0.6f, 1e-4);
    EXPECT_GT(b.yMax(), 0.85f);
    EXPECT_LT(b.yMax(), 0.95f);
}

TEST_F(SkeletonAnimationTest, BrokenRigsNameTheirFault) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Every message leads to the place of the fault, down to the bone, track and key. In the first
    // case the parent exists but comes later: parents must precede their children in the list. Key
    // times may not go backwards or pass a stated duration.
    const Case cases[] = {
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "bone 'a': parent 'b' is not a bone listed before it"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "slot 's': attachment 'x' is not in 'attachments'"},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": {"sprite": "Rigs/Test/guy,nose"}}})",
         "attachment 'x': sprite 'Rigs/Test/guy,nose' was not found"},
        {R"({"bones": [{"name": "a"}], "animations": {"P": {"bones": {"a": {"rotate": [
            {"time": 0, "value": 1, "curve": "bouncy"}]}}}}})",
         "animation 'P', bone 'a', rotate, key 0: curve 'bouncy'"},
        {R"({"bones": [{"name": "a"}], "animations": {"P": {"bones": {"a": {"rotate": [
            {"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}}}})",
         "rotate, key 1: time 0.2 is before"},
        {R"({"bones": [{"name": "a"}], "animations": {"P": {"duration": 0.5, "bones": {"a": {"rotate": [
            {"time": 1, "value": 1}]}}}}})",
         "a key at 1 s lies after the duration 0.5 s"},
        {R"({"bones": [{"name": "a"}], "animations": {"P": {"bones": {"z": {"rotate": []}}}}})",
         "animation 'P', bone 'z': not a bone of the rig"},
        {R"({"bones": []})", "'bones' must be a list of at least one bone"},
    };
    for (const Case& c : cases) {
        ExpectRefused(c.doc, c.message,
                      [](const Value& doc) { return Rig::FromValue(doc, "Rigs/Broken"); });
        // The log must also name the rig, since the messages above only locate the fault within
        // the file.
        EXPECT_TRUE(Log::Contains("rig 'Rigs/Broken'"));
    }
}

TEST_F(SkeletonAnimationTest, TheMaterialFillPhaseShowsTheMutedLook) {
    Camera* camera = MakeMainCamera();
    SkeletonAnimation* guy = MakeGuy({0.f, -1.f, 0.f});
    // The body spans y 0.4 to 1.4 in the rig, so its middle is 0.9, and -0.1 once the object is
    // moved down by 1.
    const Vec2 bodyMiddle{0.f, -0.1f};
    uint32_t normal = PixelAt(*CaptureScreen(), *camera, bodyMiddle);
    guy->material()->SetFloat("_FillPhase", 0.5f);
    uint32_t muted = PixelAt(*CaptureScreen(), *camera, bodyMiddle);
    // Pixels are packed with alpha in the top byte and red in the lowest, so this is opaque pure
    // red.
    EXPECT_EQ(normal, 0xFF0000FFu);
    // Half-way from red to white.
    EXPECT_NEAR(static_cast<int>(muted >> 24), 255, 1);
    // Blue and then green rise from 0 to about 128, half of 255. Red is not checked, being 255 in
    // both colours.
    EXPECT_NEAR(static_cast<int>((muted >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>((muted >> 8) & 0xFF), 128, 2);
}
